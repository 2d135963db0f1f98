/*
 * Takes map records one by one and starts a new date whenever the day changes, so records of one
 * day must arrive together.
 */
#include "race_dates.h"

#include "byte_order.h"
#include "utilities.h"

namespace racelens::bench {

void RaceDates::Add(const uint8_t* mapRecord) {
    ++walked_;
    const uint16_t day = ReadBE16(mapRecord);
    if (day != previous_) {
        ++count_;
        previous_ = day;
        if (count_ <= kMaxDates) dates_[count_] = day;
    }
    if (count_ <= kMaxDates)
        flags_[count_][SplitRaceKey(ReadBE16(mapRecord + 2)).track % kTracks] = 1;
}

}  // namespace racelens::bench
