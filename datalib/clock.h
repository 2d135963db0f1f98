// Today's day number from the local calendar date.
#pragma once

#include <cstdint>
#include <functional>

namespace racelens {

// Programs read the real clock; tests hand in a fixed day.
using TodaySource = std::function<uint16_t()>;

uint16_t LocalTodayDayNumber();

}  // namespace racelens
