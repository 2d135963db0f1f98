// The race dates of the chart map, newest first, each with the tracks that
// raced on it. The map's two runs are each sorted by chart key, so a date
// can have races in both: the runs are walked together from their last
// records down, and each date is met once, with the tracks of both runs.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace racelens {
class Charts;
}

namespace racelens::workstation {

struct RaceDate {
    static constexpr size_t kTracks = 128;

    uint16_t day = 0;
    std::bitset<kTracks> tracks;  // bit t: track t ran a race on the day
};

// The newest limit dates of the map (all of them by default), newest first.
// The walk reads no further than the record after the last date kept.
// Throws IoError when a map record cannot be read.
std::vector<RaceDate> ReadRaceDates(const Charts& charts,
                                    size_t limit = std::numeric_limits<size_t>::max());

}  // namespace racelens::workstation
