// The races of one card (a date at a track) as the chart browser lists
// them, in race order: race number, class, distance and surface, starters
// and the winner's name, and the chart key and record of the race's winner,
// which the race chart view draws the chart from, as Left and Right do.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "io_error.h"
#include "records.h"

namespace racelens::workstation {

struct RacingDatabase;

struct CardRace {
    uint16_t race = 0;  // number on the card
    // The winner's starter record and its chart key; for a race without
    // starters, the header's. Meaningless when the race has no chart.
    ChartKey key = kNoRace;
    int32_t record = 0;
    bool hasChart = false;  // false when the race's records cannot be read
    // Why not, when a read failed: the row has room for a few words of it
    // only, the message taking the race for all of it.
    std::optional<IoError> failure;
    std::string row;
};

// Every race the chart map holds for track on day, by race number, each
// row as « 3  C150  6.0f (T)  12  ARCTIC WREN         » (the winner's name
// blank when the race has no starters or the horse files do not know it).
// A race whose records cannot be read (« 3  no chart: CHART.IDX record 4711
// cannot be read»), or whose header is not the race the map names, gets a
// row that says so and no chart. Throws IoError when the map cannot be read
// or leads beyond the chart file.
std::vector<CardRace> ReadCardRaces(RacingDatabase& database, uint16_t day, uint16_t track);

}  // namespace racelens::workstation
