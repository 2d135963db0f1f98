// Record buffers and field constants shared by the readers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace racelens {

// One 32-byte record of an index or chart file, as stored.
using Record32 = std::array<uint8_t, 32>;

// A chart key held as the 32-bit number its four stored bytes make when read
// high byte first: ordering these numbers orders the keys bytewise. Its
// fields are stated in charts.h.
using ChartKey = uint32_t;
inline constexpr ChartKey kNoRace = 0xFFFFFFFF;

}  // namespace racelens
