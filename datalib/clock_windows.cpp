/*
 * Breaks the system clock's time into local date fields for DateToDay.
 */
#include "clock.h"

#include <ctime>

#include "utilities.h"

namespace racelens {

uint16_t LocalTodayDayNumber() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_s(&local, &now);
    // tm holds March 2024 as month 2, year 124, hence the offsets.
    return DateToDay(static_cast<uint16_t>(local.tm_mon + 1), static_cast<uint16_t>(local.tm_mday),
                     static_cast<uint16_t>(local.tm_year + 1900));
}

}  // namespace racelens
