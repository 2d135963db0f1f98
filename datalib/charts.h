// The chart reader: CHART.MAP (chart keys, two sorted runs, each with the
// record number of the race's header) and CHART.IDX (race blocks of header,
// starters in finishing order and trailer).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "record_file.h"
#include "records.h"

namespace racelens {

using MapRecord = std::array<uint8_t, 8>;

// Result of FindRace when nothing is found.
inline constexpr int32_t kRaceNotFound = -4194304;

class Charts {
  public:
    Charts();

    // path is the data folder and ends with the folder separator.
    void OpenChartFiles(const std::string& path);
    void CloseChartFiles();

    void ReadChartMap(int64_t n, MapRecord& out) const;
    void ReadChartRecord(int64_t n, Record32& out) const;

    // Looks key (as stored) up in the map; a result of 1 or more is the
    // number of the record read into out, anything below 1 means not found.
    // out is written only when the map holds the key, even if the record it
    // leads to is then judged out of range. Modes: 0 starter, 5 race, 10 and
    // 16 by fewer key bits; any other mode finds nothing.
    int32_t FindRace(const uint8_t key[4], uint16_t mode, Record32& out);
    int32_t FindRace(ChartKey key, uint16_t mode, Record32& out);

    bool isOpen() const { return open_; }
    // Records CHART.IDX held when it was opened, its header record 0 among them.
    int64_t chartRecords() const { return index_.recordCount(); }
    int32_t n1() const { return n1_; }
    int32_t n2() const { return n2_; }
    const std::string& path() const { return path_; }

    // The views' working copy of the last chart record read.
    Record32& chartRecord() { return chartRecord_; }

  private:
    // Map record probe, from its cache slot when it has one.
    const MapRecord& ProbeMap(int32_t probe, MapRecord& scratch);

    std::string path_;
    bool open_ = false;
    int32_t n1_ = 0;
    int32_t n2_ = 0;
    std::vector<MapRecord> cache_;  // slot k: map record 128 * k, empty while byte 0 is 0
    Record32 chartRecord_{};
    RecordFile map_;
    RecordFile index_;
};

// The database's first and last race days: the day of map record 1, and the
// later of the days of the two runs' last records, N1 and N1 + N2.
struct ChartDateRange {
    uint16_t first = 0;
    uint16_t last = 0;
};
ChartDateRange ReadChartDateRange(const Charts& charts);

// One race of a horse's record as the walk reads it.
struct HorseRace {
    ChartKey link = kNoRace;    // the key followed: the race with the horse's place
    int32_t starterRecord = 0;  // what FindRace gave: the header plus the place
    int32_t header = 0;         // header record number
    Record32 headerRecord{};
    Record32 starter{};
    Record32 trailer{};
};

// Follows a horse's races backwards from its last race link: stops after
// limit races, at a link of no race, at a key the map does not hold, and at
// the first race dated before firstDay.
std::vector<HorseRace> FollowHorseRaces(Charts& charts, ChartKey lastRace, uint16_t firstDay,
                                        size_t limit = 30);

// Field readers of chart records.
ChartKey KeyOfRecord(const Record32& record);            // bytes 0-3
ChartKey PreviousRaceKey(const Record32& starter);       // bytes 4-7
uint32_t StarterHorseNumber(const Record32& starter);    // bits 0-19 of bytes 8-11
uint16_t StarterTrainerNumber(const Record32& starter);  // bits 0-14 of bytes 12-13
uint16_t StarterJockeyNumber(const Record32& starter);   // bits 0-13 of bytes 14-15
uint8_t HeaderStarterCount(const Record32& header);      // byte 28

}  // namespace racelens
