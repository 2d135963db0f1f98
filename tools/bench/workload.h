// What the benchmark asks of every reader, drawn from the database itself so
// that the three readers answer the same questions: names to search (stored
// names, leading parts of them, names no record begins with), horses whose
// races to follow, person numbers, and the names typed into Quickie.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records.h"

namespace racelens::bench {

struct WorkloadSizes {
    size_t names = 20000;    // of each kind: full names, prefixes, misses
    size_t walks = 1000;     // horses whose races are followed
    size_t persons = 20000;  // jockey numbers, and as many trainer numbers
    size_t quickieNames = 10000;
    size_t comparedNames = 100000;  // whose Quickie output is compared with the baseline's
    uint64_t seed = 1;
};

struct Workload {
    std::vector<std::string> fullNames;     // the 24 stored characters
    std::vector<std::string> prefixes;      // a stored name's first 1 to 12 characters
    std::vector<std::string> misses;        // found in neither run
    std::vector<ChartKey> walks;            // last race links of the horses with most races
    std::vector<uint16_t> jockeyNumbers;    // below the jockey map's end, persons and gaps
    std::vector<uint16_t> trainerNumbers;   // below the trainer map's end
    std::vector<std::string> quickieNames;  // full names of raced horses, as typed
    std::vector<std::string> comparedNames;  // more of them, drawn last
    uint16_t firstChartDay = 0;

    // What the database holds.
    int64_t horses = 0;
    int64_t mapEntries = 0;
    int64_t chartRecords = 0;
    uint32_t jockeys = 0;
    uint32_t trainers = 0;
    size_t mostStarts = 0;    // starts of the busiest horse the walks follow
    size_t fewestStarts = 0;  // starts of the least busy one
};

// Reads the database in folder (ending with the separator) through the data
// library; the same sizes and seed give the same workload.
Workload BuildWorkload(const std::string& folder, const WorkloadSizes& sizes);

}  // namespace racelens::bench
