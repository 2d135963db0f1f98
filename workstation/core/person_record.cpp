#include "core/person_record.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "charts.h"
#include "core/combo_filters.h"
#include "io_error.h"
#include "utilities.h"

namespace racelens::workstation {

namespace {

constexpr size_t kRecordBytes = sizeof(Record32);
// 8192 records, 256 KB: reads long enough for the disk, short enough for memory.
constexpr size_t kBufferRecords = 8192;
// The longest block a header can announce: 255 starters and the trailer.
constexpr size_t kLongestBlock = 257;
constexpr const char* kBeyondEnd = "the race runs past the end of the file";

struct RaceAt {
    int32_t header = 0;
    uint8_t track = 0;
    bool operator<(const RaceAt& other) const { return header < other.header; }
};

// The races of both runs of the map, by header record number, each once.
std::vector<RaceAt> RacesOfMap(const Charts& charts) {
    std::vector<RaceAt> races;
    const int64_t first = std::max<int32_t>(charts.n1(), 0);
    const int64_t second = std::max<int32_t>(charts.n2(), 0);
    races.reserve(static_cast<size_t>(first + second));
    MapRecord entry;
    for (int64_t m = 1; m <= first + second; ++m) {
        charts.ReadChartMap(m, entry);
        const int32_t header = MapEntryHeader(entry);
        if (header < 1) continue;
        races.push_back(
            {header, static_cast<uint8_t>(SplitRaceKey(RaceKeyOfKey(MapEntryKey(entry))).track)});
    }
    std::sort(races.begin(), races.end());
    races.erase(std::unique(races.begin(), races.end(),
                            [](const RaceAt& a, const RaceAt& b) { return a.header == b.header; }),
                races.end());
    return races;
}

// CHART.IDX read forwards through one buffer.
class ChartWindow {
  public:
    explicit ChartWindow(const Charts& charts)
        : charts_(charts), bytes_(kBufferRecords * kRecordBytes) {}

    // Records from to from + count - 1 in the buffer, read from from on when
    // they are not; false when the file ends before.
    bool Hold(int64_t from, size_t count) {
        const int64_t last = from + static_cast<int64_t>(count);
        if (from >= first_ && last <= first_ + held_) return true;
        first_ = from;
        held_ = static_cast<int64_t>(
            charts_.ReadChartRecordsPassing(from, kBufferRecords, bytes_.data()));
        return last <= first_ + held_;
    }

    Record32 Record(int64_t n) const {
        Record32 record;
        std::memcpy(record.data(), bytes_.data() + static_cast<size_t>(n - first_) * kRecordBytes,
                    kRecordBytes);
        return record;
    }
  private:
    const Charts& charts_;
    std::vector<uint8_t> bytes_;
    int64_t first_ = 0;
    int64_t held_ = 0;
};

}  // namespace

PersonRecord WalkPersonRecord(const Charts& charts, PersonKind kind, uint16_t person) {
    PersonRecord record;
    ChartWindow window(charts);
    for (const RaceAt& race : RacesOfMap(charts)) {
        // The longest block a header can announce is asked for first, so
        // that a read starts at a header and holds the whole race; near the
        // file's end the block's own length decides.
        window.Hold(race.header, kLongestBlock);
        if (!window.Hold(race.header, 1))
            throw IoError(charts.chartIndexPath(), race.header, kBeyondEnd);
        const Record32 header = window.Record(race.header);
        const size_t starters = HeaderStarterCount(header);
        const uint16_t distance = HeaderDistance(header);
        const uint8_t surface = HeaderSurfaceByte(header);
        if (!window.Hold(race.header, starters + 1))
            throw IoError(charts.chartIndexPath(), race.header + static_cast<int64_t>(starters),
                          kBeyondEnd);
        for (size_t p = 1; p <= starters; ++p) {
            const Record32 starter = window.Record(race.header + static_cast<int64_t>(p));
            if (PersonOfStart(starter, kind) != person) continue;
            ComboStart start = StartOf(starter, kind);
            start.distance = distance;
            start.surfaceByte = surface;
            start.track = race.track;
            record.starts.push_back(start);
        }
    }
    return record;
}

ComboSummary SummarizeRecord(const PersonRecord& record, const ComboFilters& filters,
                             const ComboReference& reference) {
    ComboSummary summary;
    // One bit per horse number the starter records can hold.
    std::vector<bool> seen(size_t{1} << 20);
    for (const ComboStart& start : record.starts) {
        if (!filters.Counts(start, reference)) continue;
        ++summary.starts;
        if (start.won()) ++summary.wins;
        if (start.inTheMoney()) ++summary.inTheMoney;
        if (!seen[start.horseNumber]) {
            seen[start.horseNumber] = true;
            ++summary.horses;
        }
    }
    return summary;
}

}  // namespace racelens::workstation
