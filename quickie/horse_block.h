// The console tool's block of one horse: its last races collected from the
// chart files, ordered, and laid out with the figure graph.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "charts.h"
#include "persons.h"
#include "records.h"

namespace racelens::quickie {

inline constexpr size_t kMaxRaces = 7;

// A race as the block uses it: the header record with bytes 8-15 taken from
// the trailer, and the horse's starter record.
struct RaceEntry {
    Record32 header{};
    Record32 starter{};
};

// Up to seven races from lastRace backwards, most recent first once ordered.
std::vector<RaceEntry> CollectRaces(Charts& charts, ChartKey lastRace, uint16_t firstChartDay);
// Exchange sort on the header's chart key, newest first.
void OrderRaces(std::vector<RaceEntry>& races);

struct Par {
    int value = 0;                  // mean of the figure values, halves to even
    int column = 0;                 // the figure of the par value
    uint16_t usualDistance = 1320;  // 1760 for a router, else 1320
};
Par ParOfRaces(const std::vector<RaceEntry>& races);

// The block's lines (code page 437 bytes, no line ends), the empty first
// line included. horse holds the typed name in bytes 0-19 and the index
// record's bytes 20-27 and 31.
std::vector<std::string> BlockLines(const Record32& horse, const std::vector<RaceEntry>& races,
                                    uint16_t today, Trainers& trainers, Jockeys& jockeys);

}  // namespace racelens::quickie
