// The fixed table of 128 tracks, indexed by track number. Every lookup
// masks its argument to 7 bits.
#pragma once

#include <cstdint>
#include <string>

namespace racelens {

// The first 15 characters of the track's name, padded with spaces.
std::string TrackName(uint16_t track);
// The 3-character code, mixed case as the data service writes it.
std::string TrackCode(uint16_t track);

}  // namespace racelens
