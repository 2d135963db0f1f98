// The console tool's own reading of race keys: bits 10-15 a 6-bit track
// index into a 64-entry table of codes, bits 5-9 the race number, bits 0-4
// the finishing position.
#pragma once

#include <cstdint>
#include <string>

namespace racelens::quickie {

struct QuickieKey {
    uint16_t track = 0;
    uint16_t race = 0;
    uint16_t position = 0;
};

QuickieKey SplitQuickieKey(uint16_t raceKey);
std::string QuickieTrackCode(uint16_t index);  // index masked to 6 bits

}  // namespace racelens::quickie
