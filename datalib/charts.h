// The chart reader: CHART.MAP (chart keys, two sorted runs, each with the
// record number of the race's header) and CHART.IDX (race blocks of header,
// starters in finishing order and trailer).
//
// CHART.MAP, 8-byte records. Record 0 is the map header:
//
//   offset  width  order       field
//   0       4      low first   first run count N1, signed
//   4       4      low first   second run count N2, signed
//
// Records 1 to N1 and N1 + 1 to N1 + N2, each run sorted by chart key:
//
//   0       4      high first  chart key of a race (day number, race key)
//   4       4      low first   record number of the race's header in CHART.IDX, signed
//
// CHART.IDX, 32-byte records. Record 0 is a file header, read at open and
// not used otherwise:
//
//   0       4      low first   a count (the writer puts the races there)
//   4       4      low first   a count (the writer puts the records there)
//
// From record 1 on, a race of n starters is a block of n + 2 records: its
// header at h, its starters at h + 1 to h + n in finishing order, its
// trailer at h + n + 1.
//
// Header record (h):
//
//   0       4      high first  chart key of the race, position field 0
//   4       2      low first   distance in yards
//   6       1                  bits 0-1 surface code, bits 2-4 condition code,
//                              bit 5 starred surface
//   7       1                  condition offset + 120 (a signed 8-bit offset)
//   8-25                       not read
//   26      2      low first   final time in hundredths of a second
//   28      1                  number of starters n
//   29      1                  race figure byte
//   30      2                  two further figure bytes
//
// Starter record (h + p, the starter that finished in place p):
//
//   0       4      high first  chart key of the race, p in the position field
//   4       4      high first  chart key of the horse's previous race, with its
//                              place there; all bytes 0xFF when there is none
//   8       4      low first   bits 0-19 horse number
//   12      2      low first   bits 0-14 trainer number
//   14      2      low first   bits 0-13 jockey number
//   16-25                      not read
//   26      1                  bits 0-4 finishing position as shown (1 to 30;
//                              0 and 31 mean none)
//   27      1                  margin in quarter lengths (above 240: none)
//   28      4                  four figure bytes
//
// Trailer record (h + n + 1):
//
//   0-7                        not read
//   8       4                  race class block (the race class text)
//   12-31                      not read
//
// A figure byte of 0 to 240 stands for the byte minus 120; above 240 there is
// no figure.
//
// The chart key, four bytes high byte first, held as the 32-bit number they
// make (ChartKey, records.h):
//
//   bits   field
//   16-31  day number; all 32 bits set (kNoRace) when there is no race
//   9-15   track field: the track number rotated left by one in 7 bits
//   5-8    race number on the card
//   0-4    position: a starter's place, 0 for the race itself
//
// Bits 0-15 are the race key. The races of one card share bits 9-31.
//
// What the format addresses: the map search reaches map records 1 to
// 1048575, so both runs end at record 1048575 at the latest; a race found
// has its header below record 4194304, and its block goes on for at most 255
// starters and its trailer. A file longer than that, or run counts past it,
// is damaged.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

#include "record_field.h"
#include "record_file.h"
#include "records.h"
#include "utilities.h"

namespace racelens {

// The chart key's fields.
inline constexpr uint16_t kNoDay = 0xFFFF;  // the day of kNoRace
inline constexpr unsigned kKeyDayShift = 16;
inline constexpr unsigned kKeyTrackShift = 9;
inline constexpr unsigned kKeyRaceShift = 5;
inline constexpr uint16_t kKeyRaceMask = 0x0F;      // after the shift
inline constexpr uint16_t kKeyPositionMask = 0x1F;  // bits 0-4

inline uint16_t DayOfKey(ChartKey key) {
    return static_cast<uint16_t>(key >> kKeyDayShift);
}
inline uint16_t RaceKeyOfKey(ChartKey key) {
    return static_cast<uint16_t>(key);
}
// A starter's place, 0 for the race.
inline uint8_t PositionOfKey(ChartKey key) {
    return static_cast<uint8_t>(key & kKeyPositionMask);
}
// The key of the race's header: the position field 0.
inline ChartKey HeaderKeyOf(ChartKey key) {
    return key & ~ChartKey{kKeyPositionMask};
}
// Day and track field, what the races of one card share.
inline uint32_t CardOfKey(ChartKey key) {
    return key & ~((ChartKey{1} << kKeyTrackShift) - 1);
}
inline ChartKey MakeChartKey(uint16_t day, uint16_t raceKey) {
    return (ChartKey{day} << kKeyDayShift) | raceKey;
}
// The race key of race number race (1 to 15) of track number track, with
// a starter's place (0 for the race).
inline uint16_t MakeRaceKey(uint16_t track, uint16_t race, uint16_t position = 0) {
    return static_cast<uint16_t>(KeyFieldOfTrack(track) | ((race & kKeyRaceMask) << kKeyRaceShift) |
                                 (position & kKeyPositionMask));
}
inline ChartKey MakeChartKey(uint16_t day, uint16_t track, uint16_t race, uint16_t position) {
    return MakeChartKey(day, MakeRaceKey(track, race, position));
}

using MapRecord = std::array<uint8_t, 8>;

// Record numbers of race headers the map may lead to are below this.
inline constexpr int64_t kChartRecordLimit = 0x400000;
inline constexpr int64_t kChartMapRecords = 0x100000;
inline constexpr int64_t kChartIndexRecords = kChartRecordLimit + 256;

namespace chart_map_header {
using FirstRunCount = Le32SignedAt<0>;
using SecondRunCount = Le32SignedAt<4>;
}  // namespace chart_map_header

namespace chart_map_entry {
using Key = Be32At<0>;
using HeaderRecord = Le32SignedAt<4>;
}  // namespace chart_map_entry

namespace chart_file_header {
using RaceCount = Le32At<0>;
using RecordCount = Le32At<4>;
}  // namespace chart_file_header

namespace chart_header {
using Key = Be32At<0>;
using Distance = Le16At<4>;
using SurfaceByte = ByteAt<6>;
using SurfaceCode = BitsOf<SurfaceByte, 0, 2>;
using ConditionCode = BitsOf<SurfaceByte, 2, 3>;
using Starred = BitsOf<SurfaceByte, 5, 1>;
using ConditionOffsetByte = ByteAt<7>;
using FinalTime = Le16At<26>;
using Starters = ByteAt<28>;
using Figures = BytesAt<29, 3>;  // the race figure byte first
}  // namespace chart_header

namespace chart_starter {
using Key = Be32At<0>;
using PreviousKey = Be32At<4>;
using HorseWord = Le32At<8>;
using HorseNumber = BitsOf<HorseWord, 0, 20>;
using TrainerWord = Le16At<12>;
using TrainerNumber = BitsOf<TrainerWord, 0, 15>;
using JockeyWord = Le16At<14>;
using JockeyNumber = BitsOf<JockeyWord, 0, 14>;
using PositionByte = ByteAt<26>;
using ShownPosition = BitsOf<PositionByte, 0, 5>;
using Margin = ByteAt<27>;
using Figures = BytesAt<28, 4>;
}  // namespace chart_starter

namespace chart_trailer {
using ClassBlock = BytesAt<8, 4>;
}  // namespace chart_trailer

// Result of FindRace when nothing is found.
inline constexpr int32_t kRaceNotFound = -4194304;

class Charts {
  public:
    Charts();

    // path is the data folder and ends with the folder separator; it is kept
    // whole, whatever its length.
    void OpenChartFiles(const std::string& path);
    void CloseChartFiles();

    // Loads the map and then CHART.IDX whole, until stop is requested; for
    // other threads while races are looked up, after PrepareLoadAhead
    // (RecordFile::LoadAhead). From then on the reads and FindRace may run
    // on several threads at once.
    void PrepareLoadAhead() const;
    void LoadAhead(std::stop_token stop) const;

    void ReadChartMap(int64_t n, MapRecord& out) const;
    void ReadChartRecord(int64_t n, Record32& out) const;
    // Up to count CHART.IDX records from first on into out (32 bytes each),
    // read past the reader's blocks so that a walk of the whole file keeps
    // none of it; gives how many the file held.
    size_t ReadChartRecordsPassing(int64_t first, size_t count, uint8_t* out) const {
        return index_.ReadPassing(first, count, out);
    }
    const std::string& chartIndexPath() const { return index_.path(); }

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

  private:
    // The chart key of map record probe, from its cache slot when it has one.
    ChartKey ProbeKey(int32_t probe);
    void ClearCache();

    std::string path_;
    bool open_ = false;
    int32_t n1_ = 0;
    int32_t n2_ = 0;
    // Slot k: the key of map record 8 * k. Searches on several threads fill
    // the same slot with the same key, so a slot is an atomic word.
    std::unique_ptr<std::atomic<ChartKey>[]> cache_;
    RecordFile map_;
    RecordFile index_;
};

// The database's first and last race days: the day of map record 1, and the
// later of the days of the two runs' last records, N1 and N1 + N2. A map
// whose runs hold no race (N1 0, N2 0 or below) is an empty database: its
// days stay 0 and nothing is read.
struct ChartDateRange {
    bool empty = true;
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

// Fields of the map's entries.
inline ChartKey MapEntryKey(const MapRecord& entry) {
    return chart_map_entry::Key::Get(entry);
}
inline int32_t MapEntryHeader(const MapRecord& entry) {
    return chart_map_entry::HeaderRecord::Get(entry);
}

// Fields of chart records. The chart key stands first in headers and
// starters alike.
inline ChartKey KeyOfRecord(const Record32& record) {
    return chart_header::Key::Get(record);
}

inline uint16_t HeaderDistance(const Record32& header) {  // yards
    return chart_header::Distance::Get(header);
}
// Byte 6 whole, as the surface mark takes it.
inline uint8_t HeaderSurfaceByte(const Record32& header) {
    return chart_header::SurfaceByte::Get(header);
}
inline uint8_t HeaderSurfaceCode(const Record32& header) {  // 0 to 3; bit 0 set: turf
    return chart_header::SurfaceCode::Get(header);
}
inline uint8_t HeaderConditionCode(const Record32& header) {  // 0 to 7
    return chart_header::ConditionCode::Get(header);
}
inline bool HeaderStarredSurface(const Record32& header) {
    return chart_header::Starred::Get(header) != 0;
}
// Byte 7 minus 120, as a signed 8-bit value.
inline int8_t HeaderConditionOffset(const Record32& header) {
    return static_cast<int8_t>(chart_header::ConditionOffsetByte::Get(header) - 120);
}
inline uint16_t HeaderFinalTime(const Record32& header) {  // hundredths of a second
    return chart_header::FinalTime::Get(header);
}
inline uint8_t HeaderStarterCount(const Record32& header) {
    return chart_header::Starters::Get(header);
}
// Bytes 29 to 31; the first is the race figure byte.
inline std::array<uint8_t, 3> HeaderFigureBytes(const Record32& header) {
    return chart_header::Figures::Get(header);
}
inline uint8_t HeaderRaceFigure(const Record32& header) {
    return HeaderFigureBytes(header)[0];
}

inline ChartKey PreviousRaceKey(const Record32& starter) {
    return chart_starter::PreviousKey::Get(starter);
}
inline uint32_t StarterHorseNumber(const Record32& starter) {
    return chart_starter::HorseNumber::Get(starter);
}
inline uint16_t StarterTrainerNumber(const Record32& starter) {
    return chart_starter::TrainerNumber::Get(starter);
}
inline uint16_t StarterJockeyNumber(const Record32& starter) {
    return chart_starter::JockeyNumber::Get(starter);
}
// The finishing position the views show: 1 to 30, 0 and 31 for none.
inline uint8_t StarterShownPosition(const Record32& starter) {
    return chart_starter::ShownPosition::Get(starter);
}
inline uint8_t StarterMargin(const Record32& starter) {  // quarter lengths; above 240 none
    return chart_starter::Margin::Get(starter);
}
// Bytes 28 to 31; the chart view shows the last.
inline std::array<uint8_t, 4> StarterFigureBytes(const Record32& starter) {
    return chart_starter::Figures::Get(starter);
}
inline uint8_t StarterFigure(const Record32& starter) {
    return StarterFigureBytes(starter)[3];
}

// The race class block, as the race class text reads it.
inline std::array<uint8_t, 4> TrailerClassBlock(const Record32& trailer) {
    return chart_trailer::ClassBlock::Get(trailer);
}

}  // namespace racelens
