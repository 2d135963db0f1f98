// Record buffers and field constants shared by the readers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace racelens {

// One 32-byte record of an index or chart file, as stored.
using Record32 = std::array<uint8_t, 32>;

// A chart key held as the 32-bit number its four stored bytes make when read
// high byte first: ordering these numbers orders the keys bytewise.
using ChartKey = uint32_t;
inline constexpr ChartKey kNoRace = 0xFFFFFFFF;

inline uint16_t DayOfKey(ChartKey key) {
    return static_cast<uint16_t>(key >> 16);
}
inline uint16_t RaceKeyOfKey(ChartKey key) {
    return static_cast<uint16_t>(key);
}
// The position field, bits 0-4 of the race key: a starter's place, 0 for the race.
inline uint8_t PositionOfKey(ChartKey key) {
    return static_cast<uint8_t>(key & 0x1F);
}
inline ChartKey MakeChartKey(uint16_t day, uint16_t raceKey) {
    return (ChartKey{day} << 16) | raceKey;
}

}  // namespace racelens
