#include "core/race_dates.h"

#include "charts.h"
#include "utilities.h"

namespace racelens::workstation {

namespace {

// One run of the map read from its last record down to its first.
class RunFromTheTop {
  public:
    RunFromTheTop(const Charts& charts, int64_t first, int64_t last)
        : charts_(charts), first_(first), next_(last) {
        Advance();
    }

    bool done() const { return done_; }
    const MapRecord& record() const { return record_; }
    uint16_t day() const { return DayOfKey(MapEntryKey(record_)); }

    void Advance() {
        done_ = next_ < first_;
        if (!done_) charts_.ReadChartMap(next_--, record_);
    }

  private:
    const Charts& charts_;
    int64_t first_;
    int64_t next_;
    bool done_ = true;
    MapRecord record_{};
};

}  // namespace

std::vector<RaceDate> ReadRaceDates(const Charts& charts, size_t limit) {
    // The runs as the searches take them: records 1 to N1 and N1 + 1 to
    // N1 + N2, a run of no records when its count is not positive.
    const int64_t n1 = charts.n1();
    const int64_t n2 = charts.n2();
    RunFromTheTop firstRun(charts, 1, n1 > 0 ? n1 : 0);
    RunFromTheTop secondRun(charts, n1 + 1, n2 > 0 ? n1 + n2 : n1);

    std::vector<RaceDate> dates;
    while (!firstRun.done() || !secondRun.done()) {
        RunFromTheTop& run =
            secondRun.done() || (!firstRun.done() && firstRun.day() > secondRun.day()) ? firstRun
                                                                                       : secondRun;
        const uint16_t day = run.day();
        if (dates.empty() || dates.back().day != day) {
            if (dates.size() == limit) break;
            dates.push_back(RaceDate{day, {}});
        }
        dates.back().tracks.set(SplitRaceKey(RaceKeyOfKey(MapEntryKey(run.record()))).track %
                                RaceDate::kTracks);
        run.Advance();
    }
    return dates;
}

}  // namespace racelens::workstation
