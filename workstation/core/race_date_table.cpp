#include "core/race_date_table.h"

#include "charts.h"
#include "utilities.h"

namespace racelens::workstation {

void RaceDateTable::Reset() {
    count_ = 0;
    dates_.fill(0);
    for (auto& row : flags_)
        row.fill(0);
}

void RaceDateTable::Build(const Charts& charts) {
    Reset();
    const int64_t last = int64_t{charts.n1()} + charts.n2();
    uint16_t previous = 0;
    MapRecord record;
    for (int64_t n = last; n >= 1; --n) {
        charts.ReadChartMap(n, record);
        const ChartKey key = MapEntryKey(record);
        const uint16_t day = DayOfKey(key);
        if (day != previous) {
            if (count_ == kMaxDates) break;
            ++count_;
            dates_[count_] = day;
            previous = day;
        }
        flags_[count_][SplitRaceKey(RaceKeyOfKey(key)).track % kTracks] = 1;
    }
}

}  // namespace racelens::workstation
