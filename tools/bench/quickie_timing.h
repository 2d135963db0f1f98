// Quickie end to end: the built program run on a file of names with its
// output sent to /dev/null, timed from outside, best of several runs, with
// its peak resident size; and one run whose output is kept, to count the
// blocks it printed.
#pragma once

#include <string>
#include <vector>

namespace racelens::bench {

struct QuickieFigures {
    std::string encoding;  // "utf8" or "cp437", as given to --encoding
    size_t names = 0;
    double seconds = 0;    // the best run
    long peakKb = 0;       // the highest peak of the runs
    long emptyPeakKb = 0;  // the peak of a run without names
    size_t blocks = 0;     // blocks printed by the run whose output was kept

    double namesPerSecond() const { return seconds > 0 ? static_cast<double>(names) / seconds : 0; }
};

// work is a path prefix for the files of names and output. Throws
// std::runtime_error when Quickie cannot run or ends with a status not 0.
QuickieFigures TimeQuickie(const std::string& program, const std::string& folder,
                           const std::vector<std::string>& names, const std::string& encoding,
                           const std::string& work, int repetitions);

}  // namespace racelens::bench
