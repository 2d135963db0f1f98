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

// A block ends with the graph's bottom corner (code 217) and the line end.
size_t CountBlocks(const std::string& path, const std::string& encoding) {
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string end = encoding == "utf8" ? "\xE2\x94\x98\n" : "\xD9\n";
    size_t count = 0;
    for (size_t at = text.find(end); at != std::string::npos; at = text.find(end, at + 1))
        ++count;
    return count;
}

}  // namespace

QuickieFigures TimeQuickie(const std::string& program, const std::string& folder,
                           const std::vector<std::string>& names, const std::string& encoding,
                           const std::string& work, int repetitions) {
    const std::string namesFile = work + "names.txt";
    const std::string emptyFile = work + "empty.txt";
    const std::string outputFile = work + "output.txt";
    {
        std::ofstream out(namesFile, std::ios::binary | std::ios::trunc);
        for (const std::string& name : names)
            out << name << "\n";
        std::ofstream none(emptyFile, std::ios::binary | std::ios::trunc);
        if (!out || !none) throw std::runtime_error("cannot write " + namesFile);
    }
    const std::vector<std::string> args = {"--encoding=" + encoding, folder};
    QuickieFigures figures;
    figures.encoding = encoding;
    figures.names = names.size();
    figures.emptyPeakKb = Checked(RunChild(program, args, emptyFile)).maxResidentKb;
    Checked(RunChild(program, args, namesFile, outputFile));
    figures.blocks = CountBlocks(outputFile, encoding);
    for (int i = 0; i < std::max(repetitions, 2); ++i) {
        const ChildRun run = Checked(RunChild(program, args, namesFile));
        if (i == 0 || run.seconds < figures.seconds) figures.seconds = run.seconds;
        figures.peakKb = std::max(figures.peakKb, run.maxResidentKb);
    }
    return figures;
}

}  // namespace racelens::bench
