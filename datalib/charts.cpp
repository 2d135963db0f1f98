#include "charts.h"

#include <algorithm>

#include "byte_order.h"
#include "database_files.h"
#include "io_error.h"

namespace racelens {

namespace {

constexpr int32_t kFirstProbe = 0x80000;
// Map keys kept as the searches read them: every eighth record's, so that
// a search's last three probes fall in one cache line of the map and the
// probes before come from 256 KB that stay in the processor's cache.
constexpr int32_t kCacheStride = 8;
constexpr size_t kCacheSlots = kFirstProbe / kCacheStride;

}  // namespace

Charts::Charts() : cache_(std::make_unique<std::atomic<ChartKey>[]>(kCacheSlots)) {
    ClearCache();
}

void Charts::ClearCache() {
    for (size_t k = 0; k < kCacheSlots; ++k)
        cache_[k].store(0, std::memory_order_relaxed);
}

void Charts::OpenChartFiles(const std::string& path) {
    CloseChartFiles();
    path_ = path;
    // The cache holds records of the map it was filled from; a reader opened
    // on another database must not answer from it.
    ClearCache();
    try {
        map_.Open(path_ + kChartMapFile, sizeof(MapRecord), kChartMapRecords);
        MapRecord mapHeader;
        map_.Read(0, mapHeader.data());
        n1_ = chart_map_header::FirstRunCount::Get(mapHeader);
        n2_ = chart_map_header::SecondRunCount::Get(mapHeader);
        // A run cannot hold fewer than no races; one that ends past the
        // last record the search reaches is a damaged count too.
        if (n1_ < 0 || n2_ < 0)
            throw IoError(map_.path(), 0, "damaged file: a negative run count");
        if (int64_t{n1_} + n2_ >= kChartMapRecords)
            throw IoError(map_.path(), 0, "damaged file: the run counts reach past record 1048575");
        index_.Open(path_ + kChartIndexFile, sizeof(Record32), kChartIndexRecords);
        Record32 indexHeader;
        index_.Read(0, indexHeader.data());
    } catch (...) {
        map_.Close();
        index_.Close();
        throw;
    }
    open_ = true;
}

void Charts::CloseChartFiles() {
    if (!open_) return;
    open_ = false;
    map_.Close();
    index_.Close();
}

void Charts::PrepareLoadAhead() const {
    map_.PrepareLoadAhead();
    index_.PrepareLoadAhead();
}

void Charts::LoadAhead(std::stop_token stop) const {
    map_.LoadAhead(stop);
    index_.LoadAhead(stop);
}

void Charts::ReadChartMap(int64_t n, MapRecord& out) const {
    map_.Read(n, out.data());
}

void Charts::ReadChartRecord(int64_t n, Record32& out) const {
    index_.Read(n, out.data());
}

ChartKey Charts::ProbeKey(int32_t probe) {
    MapRecord record;
    if (probe % kCacheStride == 0 && probe < kFirstProbe) {
        std::atomic<ChartKey>& slot = cache_[static_cast<size_t>(probe / kCacheStride)];
        ChartKey key = slot.load(std::memory_order_relaxed);
        // A slot whose day is below 256 counts as empty.
        if (DayOfKey(key) < 0x100) {
            ReadChartMap(probe, record);
            key = MapEntryKey(record);
            slot.store(key, std::memory_order_relaxed);
        }
        return key;
    }
    ReadChartMap(probe, record);
    return MapEntryKey(record);
}

int32_t Charts::FindRace(const uint8_t key[4], uint16_t mode, Record32& out) {
    return FindRace(ReadBE32(key), mode, out);
}

int32_t Charts::FindRace(ChartKey key, uint16_t mode, Record32& out) {
    if (DayOfKey(key) == kNoDay) return kRaceNotFound;
    int64_t offset = 0;
    unsigned width = 0;
    switch (mode) {
        case 0:
            offset = PositionOfKey(key);
            width = 5;
            break;
        case 5:
        case 10:
        case 16:
            width = mode;
            break;
        default:
            return kRaceNotFound;
    }
    const uint32_t mask = ~((uint32_t{1} << width) - 1);
    const uint32_t wanted = key & mask;

    int64_t result = kRaceNotFound;
    for (int pass = 0; pass < 2; ++pass) {
        bool found = pass == 1;
        int64_t lo = 0;
        int64_t hi = 0;
        if (pass == 0 && n1_ > 0) {
            lo = 1;
            hi = n1_;
        } else if (pass == 1 && n2_ > 0) {
            lo = int64_t{n1_} + 1;
            hi = int64_t{n1_} + n2_;
        }
        int32_t probe = kFirstProbe;
        int32_t step = kFirstProbe;
        do {
            int order;  // of the map key against the wanted key
            if (probe < lo) {
                // Below the run: lower than any key, even a key of all zero
                // bits, so that the search turns back into the run.
                order = -1;
            } else if (probe > hi) {
                order = 1;
            } else {
                const uint32_t mapKey = ProbeKey(probe) & mask;
                order = mapKey < wanted ? -1 : mapKey > wanted ? 1 : 0;
            }
            step /= 2;
            if (order < 0) {
                probe += step;
            } else if (order > 0) {
                probe -= step;
            }
            result = -probe;
            if (order == 0) {
                MapRecord entry;
                ReadChartMap(probe, entry);
                result = int64_t{MapEntryHeader(entry)} + offset;
                Record32 record;
                ReadChartRecord(result, record);
                out = record;
                found = true;
                break;
            }
        } while (step > 0);
        if (found) break;
    }
    // Found results stand for records 1 to 4194303; anything else is a miss.
    if (result == 0 || result >= kChartRecordLimit) return kRaceNotFound;
    return static_cast<int32_t>(result);
}

ChartDateRange ReadChartDateRange(const Charts& charts) {
    auto dayOf = [&charts](int64_t n) {
        MapRecord record;
        charts.ReadChartMap(n, record);
        return DayOfKey(MapEntryKey(record));
    };
    ChartDateRange range;
    if (charts.n1() == 0 && charts.n2() <= 0) return range;
    range.empty = false;
    range.first = dayOf(1);
    range.last = dayOf(charts.n1());
    range.last = std::max(range.last, dayOf(int64_t{charts.n1()} + charts.n2()));
    return range;
}

std::vector<HorseRace> FollowHorseRaces(Charts& charts, ChartKey lastRace, uint16_t firstDay,
                                        size_t limit) {
    std::vector<HorseRace> races;
    races.reserve(std::min<size_t>(limit, 32));
    ChartKey link = lastRace;
    while (races.size() < limit && DayOfKey(link) != kNoDay && DayOfKey(link) >= firstDay) {
        HorseRace race;
        race.link = link;
        race.starterRecord = charts.FindRace(link, 0, race.starter);
        if (race.starterRecord < 1) break;
        race.header = race.starterRecord - PositionOfKey(link);
        charts.ReadChartRecord(race.header, race.headerRecord);
        charts.ReadChartRecord(int64_t{race.header} + HeaderStarterCount(race.headerRecord) + 1,
                               race.trailer);
        link = PreviousRaceKey(race.starter);
        races.push_back(race);
    }
    return races;
}

}  // namespace racelens
