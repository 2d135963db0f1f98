// The race list: the races of the horse last shown, most recent first, which
// the race chart view walks with the arrow keys. Past performances fill it;
// the race chart view reads it and keeps its current chart in slot 0.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "records.h"

namespace racelens::workstation {

struct RaceList {
    static constexpr int kSlots = 32;
    static constexpr int kMaxRaces = 30;  // slots 1 to 30

    // Chart keys exactly as stored; an empty slot has every bit set. Slot 0
    // is the current chart (show horse puts the horse number there).
    std::array<ChartKey, kSlots> keys{};
    // The starter record of each slot's race; slot 0 after show horse: the
    // horse record number.
    std::array<int32_t, kSlots> records{};
    int16_t count = 0;  // races found, 0 to 30
    // The horse whose races these are, as looked up (no trailing spaces):
    // Up from its newest race shows it again.
    std::string horseName;
    int16_t index = 0;  // the slot Up and Down act on; 0: none

    // The horse-history mode flag: set while the past performances show,
    // when Left and Right walk the horse history list; the race chart view
    // clears it, and Left and Right walk the card then.
    bool horseHistoryMode = true;
    // Set while slot 0 holds the chart the race chart view drew last; clear
    // while it holds anything else, such as show horse's horse number.
    bool currentChartDrawn = false;

    // Every slot empty, no race counted or selected, no current chart: what
    // show horse starts from, so that a lookup that ends early (a cancelled
    // picker) leaves nothing for the arrow keys to walk.
    void ClearRaces() {
        keys.fill(kNoRace);
        records.fill(0);
        count = 0;
        index = 0;
        currentChartDrawn = false;
    }
};

}  // namespace racelens::workstation
