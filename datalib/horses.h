// The horse reader: HORSE.IDX (name index, two sorted runs) and HORSE.MAP
// (horse number to index record).
//
// HORSE.IDX, 32-byte records. Record 0 is the header:
//
//   offset  width  order       field
//   0       4      low first   first run count N1, signed
//   4       4      low first   second run count N2, signed
//   8-31                       not used
//
// Records 1 to N1 and N1 + 1 to N1 + N2 are horse records, each run sorted
// by the unpacked name:
//
//   0       16                 packed name, 24 characters in bytes 0-14
//   16      4      low first   the horse's own horse number (its HORSE.MAP
//                              record); the horse lists compare all 32 bits
//   20      4      high first  chart key of the horse's most recent race, with
//                              its place there; all bytes 0xFF when none
//   24      2      low first   bits 0-14 trainer number
//   26      2      low first   bits 0-13 jockey number
//   28-30                      not used
//   31      1                  bits 0-6 foaling year minus 1980, bit 7 the sex
//                              mark ("+" when set, "^" when clear)
//
// HORSE.MAP, 4-byte records. Record n, for horse number n from 1:
//
//   0       4      low first   HORSE.IDX record of the horse, signed; 0 or
//                              below when there is no such horse
//
// What the format addresses: the name search reaches records 1 to 524287,
// and horse numbers are below 524288. A file longer than that, or run counts
// past it, is damaged.
#pragma once

#include <array>
#include <cstdint>
#include <stop_token>
#include <string>

#include "record_field.h"
#include "record_file.h"
#include "records.h"

namespace racelens {

// Foaling years are stored as the year minus this.
inline constexpr int kFoalingYearBase = 1980;
// Horse numbers are below this.
inline constexpr uint32_t kHorseNumberLimit = 0x80000;
inline constexpr int64_t kHorseIndexRecords = 0x80000;
inline constexpr int64_t kHorseMapRecords = kHorseNumberLimit;

namespace horse_index_header {
using FirstRunCount = Le32SignedAt<0>;
using SecondRunCount = Le32SignedAt<4>;
}  // namespace horse_index_header

namespace horse_record {
using PackedName = BytesAt<0, 16>;
using Number = Le32At<16>;
using LastRace = Be32At<20>;
using TrainerWord = Le16At<24>;
using TrainerNumber = BitsOf<TrainerWord, 0, 15>;
using JockeyWord = Le16At<26>;
using JockeyNumber = BitsOf<JockeyWord, 0, 14>;
using YearAndSex = ByteAt<31>;
using FoalingYear = BitsOf<YearAndSex, 0, 7>;  // the year minus kFoalingYearBase
// What the past-performance view reads of it.
using FoalingYearLowBits = BitsOf<YearAndSex, 0, 6>;
using SexMark = BitsOf<YearAndSex, 7, 1>;
}  // namespace horse_record

using HorseMapRecord = std::array<uint8_t, 4>;
namespace horse_map {
using IndexRecord = Le32SignedAt<0>;
}  // namespace horse_map

class Horses {
  public:
    // path is the data folder and ends with the folder separator; it is kept
    // whole, whatever its length.
    void OpenHorseFiles(const std::string& path);
    void CloseHorseFiles();

    // Loads HORSE.IDX whole, until stop is requested; for other threads
    // while it is searched, after PrepareLoadAhead (RecordFile::LoadAhead).
    // From then on the reads and FindHorse may run on several threads at once.
    void PrepareLoadAhead() const;
    void LoadAhead(std::stop_token stop) const;

    void ReadHorseRecord(int64_t n, Record32& out) const;
    int32_t ReadHorseMap(int64_t n) const;

    // Record number (1 or more) of a horse whose name begins with name, with
    // that record in out; otherwise the negated nearest place in the first run.
    int32_t FindHorse(const std::string& name, Record32& out) const;

    // The 16 packed name bytes of horse number, with its record in out; empty,
    // and out untouched, when there is none.
    std::string HorseOfNumber(uint32_t number, Record32& out) const;

    bool isOpen() const { return open_; }
    int32_t n1() const { return n1_; }
    int32_t n2() const { return n2_; }
    // Records of HORSE.IDX, the header included, as the file was opened:
    // what bounds a walk over the index whatever its header counts say.
    int64_t indexRecords() const { return index_.recordCount(); }
    // Records of HORSE.MAP, as the file was opened: one past the highest
    // horse number it can hold.
    int64_t mapRecords() const { return map_.recordCount(); }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
    bool open_ = false;
    int32_t n1_ = 0;
    int32_t n2_ = 0;
    RecordFile index_;
    RecordFile map_;
};

// Fields of a horse record.
inline std::string HorsePackedName(const Record32& horse) {  // the 16 bytes as they stand
    const auto bytes = horse_record::PackedName::Get(horse);
    return std::string(bytes.begin(), bytes.end());
}
// The name's first count characters (at most 24), unpacked.
std::string HorseName(const Record32& horse, size_t count = 24);
inline uint32_t HorseNumberField(const Record32& horse) {  // all 32 bits
    return horse_record::Number::Get(horse);
}
inline ChartKey LastRaceKey(const Record32& horse) {
    return horse_record::LastRace::Get(horse);
}
inline uint16_t HorseTrainerNumber(const Record32& horse) {
    return horse_record::TrainerNumber::Get(horse);
}
inline uint16_t HorseJockeyNumber(const Record32& horse) {
    return horse_record::JockeyNumber::Get(horse);
}
// The foaling year, 1980 to 2107.
inline int HorseFoalingYear(const Record32& horse) {
    return kFoalingYearBase + horse_record::FoalingYear::Get(horse);
}
// The horse's age in year, year minus the foaling year; the past-performance
// view reads the year through FoalingYearLowBits.
template <class YearField = horse_record::FoalingYear>
int HorseAgeIn(const Record32& horse, int year) {
    return year - kFoalingYearBase - YearField::Get(horse);
}
inline bool HorseSexMark(const Record32& horse) {
    return horse_record::SexMark::Get(horse) != 0;
}

}  // namespace racelens
