/*
 * Copies the dates read from the map into fixed arrays indexed from 1, clearing the old contents
 * first so a shorter map leaves nothing behind.
 */
#include "core/race_date_table.h"

#include "core/race_dates.h"

namespace racelens::workstation {

void RaceDateTable::Reset() {
    count_ = 0;
    dates_.fill(0);
    for (auto& row : flags_)
        row.fill(0);
}

void RaceDateTable::Build(const Charts& charts) {
    Reset();
    for (const RaceDate& date : ReadRaceDates(charts, kMaxDates)) {
        // Counting first leaves entry 0 clear.
        ++count_;
        dates_[count_] = date.day;
        for (size_t t = 0; t < kTracks; ++t)
            flags_[count_][t] = date.tracks[t] ? 1 : 0;
    }
}

}  // namespace racelens::workstation
