// Quickie end to end: the built program run on a file of names with its
// output sent to /dev/null or to a file, timed from outside, with its peak
// resident size; runs alternate with those of a baseline program (an older
// build) when there is one, so that both meet the same load on the machine.
// One run's output is kept, to count the blocks it printed. And the bytes
// both programs print for the same names, compared.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace racelens::bench {

struct QuickieFigures {
    std::string encoding;  // "utf8" or "cp437", as given to --encoding
    bool toFile = false;   // output to a file rather than /dev/null
    size_t names = 0;
    double seconds = 0;          // the median run
    double baselineSeconds = 0;  // the baseline's median run; 0 without one
    long peakKb = 0;             // the highest peak of the runs
    long baselinePeakKb = 0;
    long emptyPeakKb = 0;  // the peak of a run without names
    size_t blocks = 0;     // blocks printed by the run whose output was kept

    double namesPerSecond() const { return seconds > 0 ? static_cast<double>(names) / seconds : 0; }
    // This program's time over the baseline's, from the medians.
    double ratio() const { return baselineSeconds > 0 ? seconds / baselineSeconds : 0; }
    std::string output() const { return toFile ? "to a file" : "to /dev/null"; }
};

// work is a path prefix for the files of names and output; baseline may be
// empty. Throws std::runtime_error when a program cannot run or ends with a
// status not 0.
QuickieFigures TimeQuickie(const std::string& program, const std::string& baseline,
                           const std::string& folder, const std::vector<std::string>& names,
                           const std::string& encoding, bool toFile, const std::string& work,
                           int repetitions);

// Runs both programs on names and gives the offset of the first byte where
// their outputs differ, or nothing when they print the same bytes.
std::optional<size_t> FirstDifference(const std::string& program, const std::string& baseline,
                                      const std::string& folder,
                                      const std::vector<std::string>& names,
                                      const std::string& encoding, const std::string& work);

}  // namespace racelens::bench
