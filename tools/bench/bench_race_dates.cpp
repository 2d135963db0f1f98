/*
 * Builds the date table one record at a time, comparing each date only with the one before it.
 */
#include "bench_race_dates.h"

#include "charts.h"
#include "utilities.h"

namespace racelens::bench {

void RaceDates::Add(const MapRecord& mapRecord) {
    ++walked_;
    const ChartKey key = MapEntryKey(mapRecord);
    const uint16_t day = DayOfKey(key);
    if (day != previous_) {
        ++count_;
        previous_ = day;
        if (count_ <= kMaxDates) dates_[count_] = day;
    }
    // count_ runs on past the table, hence this bound.
    if (count_ <= kMaxDates) flags_[count_][SplitRaceKey(RaceKeyOfKey(key)).track % kTracks] = 1;
}

}  // namespace racelens::bench
