// racelens-export end to end: one run on the benchmark's database, held to
// one processor, timed from outside with its peak resident size. Its
// output replaces the file named, beside the SQLite copy.
#pragma once

#include <cstdint>
#include <string>

namespace racelens::bench {

struct ExportFigures {
    double seconds = 0;
    long peakKb = 0;
    uint64_t outputBytes = 0;
};

// Throws std::runtime_error when the export cannot run or ends with a status
// other than 0.
ExportFigures TimeExport(const std::string& program, const std::string& folder,
                         const std::string& output);

}  // namespace racelens::bench
