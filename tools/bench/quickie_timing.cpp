/*
 * Runs the program as a child process on files of names written under the work prefix, and reads
 * time and peak memory from each ChildRun. TimeQuickie measures one run without names, keeps one
 * output to count its blocks, then times the program and the baseline in turn and takes medians.
 * FirstDifference instead keeps the output of both programs and compares the bytes. A run that
 * ends with a status other than 0 throws out of either.
 */
#include "quickie_timing.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "child_run.h"

namespace racelens::bench {

namespace {

ChildRun Checked(const ChildRun& run) {
    if (run.exitStatus != 0)
        throw std::runtime_error("Quickie ended with status " + std::to_string(run.exitStatus));
    return run;
}

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A block ends with the graph's bottom corner (code 217) and the line end.
size_t CountBlocks(const std::string& path, const std::string& encoding) {
    const std::string text = Contents(path);
    const std::string end = encoding == "utf8" ? "\xE2\x94\x98\n" : "\xD9\n";
    size_t count = 0;
    for (size_t at = text.find(end); at != std::string::npos; at = text.find(end, at + 1))
        ++count;
    return count;
}

// An empty list leaves an empty file, which TimeQuickie uses for the run without names.
void WriteNames(const std::string& path, const std::vector<std::string>& names) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::string& name : names)
        out << name << "\n";
    if (!out) throw std::runtime_error("cannot write " + path);
}

// Sorts its own copy. An even count averages the two middle values, so 1, 2, 4, 9 give 3; no
// values give 0, the figure for a missing baseline.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

QuickieFigures TimeQuickie(const std::string& program, const std::string& baseline,
                           const std::string& folder, const std::vector<std::string>& names,
                           const std::string& encoding, bool toFile, const std::string& work,
                           int repetitions) {
    const std::string namesFile = work + "names.txt";
    const std::string emptyFile = work + "empty.txt";
    const std::string outputFile = work + "output.txt";
    WriteNames(namesFile, names);
    WriteNames(emptyFile, {});
    const std::vector<std::string> args = {"--encoding=" + encoding, folder};
    QuickieFigures figures;
    figures.encoding = encoding;
    figures.toFile = toFile;
    figures.names = names.size();
    figures.emptyPeakKb = Checked(RunChild(program, args, emptyFile)).maxResidentKb;
    // This run writes to the file whatever toFile says, because the blocks are counted from it. It
    // must come before the loop, which may send its output elsewhere.
    Checked(RunChild(program, args, namesFile, outputFile));
    figures.blocks = CountBlocks(outputFile, encoding);
    const std::string output = toFile ? outputFile : "/dev/null";
    std::vector<double> ours, theirs;
    // A first pair not counted: the files come into the page cache.
    for (int i = 0; i <= std::max(repetitions, 5); ++i) {
        const ChildRun run = Checked(RunChild(program, args, namesFile, output));
        // Round 0 stays out of the times but still counts for the peaks. At least five rounds are
        // timed: repetitions 3 makes six rounds, 0 to 5.
        if (i > 0) ours.push_back(run.seconds);
        figures.peakKb = std::max(figures.peakKb, run.maxResidentKb);
        if (baseline.empty()) continue;
        const ChildRun old = Checked(RunChild(baseline, args, namesFile, output));
        if (i > 0) theirs.push_back(old.seconds);
        figures.baselinePeakKb = std::max(figures.baselinePeakKb, old.maxResidentKb);
    }
    figures.seconds = Median(ours);
    figures.baselineSeconds = Median(theirs);
    return figures;
}

std::optional<size_t> FirstDifference(const std::string& program, const std::string& baseline,
                                      const std::string& folder,
                                      const std::vector<std::string>& names,
                                      const std::string& encoding, const std::string& work) {
    const std::string namesFile = work + "compared-names.txt";
    const std::string ourFile = work + "compared-output.txt";
    const std::string theirFile = work + "compared-baseline.txt";
    WriteNames(namesFile, names);
    const std::vector<std::string> args = {"--encoding=" + encoding, folder};
    Checked(RunChild(program, args, namesFile, ourFile));
    Checked(RunChild(baseline, args, namesFile, theirFile));
    const std::string ours = Contents(ourFile);
    const std::string theirs = Contents(theirFile);
    // Each range has its own end, so a shorter output stops the comparison there: "abc" against
    // "abcd" gives offset 3, not equality.
    const auto [a, b] = std::mismatch(ours.begin(), ours.end(), theirs.begin(), theirs.end());
    if (a == ours.end() && b == theirs.end()) return std::nullopt;
    return static_cast<size_t>(a - ours.begin());
}

}  // namespace racelens::bench
