// The person readers: one design for jockeys and trainers, each with a name
// index (two sorted runs), a person map (number to index record), and horse
// lists (a list map and a list file addressed by 16-bit record numbers).
// The files of each kind are named in database_files.h.
//
// Person index (jockey.IDX, trainer.IDX), 32-byte records. Record 0 is the
// header:
//
//   offset  width  order       field
//   0       2      low first   first run count N1
//   2       2      low first   second run count N2
//   4-31                       not used
//
// Records 1 to N1 and N1 + 1 to N1 + N2, each run sorted by the unpacked name:
//
//   0       30                 packed name, 48 characters
//   30      2      low first   the person's number (jockeys bits 0-13,
//                              trainers bits 0-14 count where it is used)
//
// Person map (jockey.MAP, trainer.MAP), 2-byte records. Record n, for
// person number n from 1:
//
//   0       2      low first   person index record of the person; 0 for none
//
// Horse list map (Jock.MAP, Barn.MAP), 4-byte records. Record n:
//
//   0       4      low first   horse list record where person n's list begins
//                              (its low 16 bits are used)
//
// Horse list file (Jock.IDX, Barn.IDX), 4-byte records, addressed 0 to
// 65535: a list is a count record followed by that many horse numbers.
//
//   0       4      low first   the count, signed, or a horse number
//
// What the format addresses: every file of a kind is read with 16-bit
// record numbers, records 0 to 65535. A file longer than that, or index run
// counts past it, is damaged.
#pragma once

#include <array>
#include <cstdint>
#include <stop_token>
#include <string>
#include <vector>

#include "record_field.h"
#include "record_file.h"
#include "records.h"

namespace racelens {

inline constexpr int64_t kPersonFileRecords = 0x10000;

namespace person_index_header {
using FirstRunCount = Le16At<0>;
using SecondRunCount = Le16At<2>;
}  // namespace person_index_header

namespace person_record {
using PackedName = BytesAt<0, 30>;
using Number = Le16At<30>;
}  // namespace person_record

using PersonMapRecord = std::array<uint8_t, 2>;
namespace person_map {
using IndexRecord = Le16At<0>;
}  // namespace person_map

using HorseListRecord = std::array<uint8_t, 4>;
namespace horse_list_map {
using FirstRecord = Le32At<0>;
}  // namespace horse_list_map
namespace horse_list {
using Value = Le32SignedAt<0>;
}  // namespace horse_list

// What tells the jockey files from the trainer files.
struct PersonFileSet {
    const char* indexFile;    // 32-byte records
    const char* mapFile;      // 2-byte records
    const char* listMapFile;  // 4-byte records
    const char* listFile;     // 4-byte records
    uint16_t numberMask;      // bits of a person number that count
    uint16_t firstProbe;      // first probe of the name search
};

extern const PersonFileSet kJockeyFiles;
extern const PersonFileSet kTrainerFiles;

// The unpacked form of an index record.
struct PersonEntry {
    std::string name;  // 48 characters, upper case, padded with spaces
    uint16_t number = 0;
};

class PersonFiles {
  public:
    explicit PersonFiles(const PersonFileSet& files) : files_(files) {}

    void Open(const std::string& path, bool withHorseLists);
    void Close();

    void ReadIndex(uint16_t n, Record32& out) const;
    uint16_t ReadMap(uint16_t n) const;
    uint32_t ReadListMap(uint16_t n) const;
    int32_t ReadList(uint16_t n) const;

    // Reads index record n; for n other than 0 fills out and gives the number.
    uint16_t ReadEntry(uint16_t n, PersonEntry& out);
    // Index record of a person whose name begins with name, or 0; out then
    // holds that person (on a miss, whatever the last probe left there).
    uint16_t Find(const std::string& name, PersonEntry& out);
    // 48 characters; 48 characters 127 when there is no such person. Reads
    // into no working record of the reader's, so that several threads may
    // ask at once once the name files are being loaded ahead.
    std::string NameOfNumber(uint16_t number) const;

    // Loads the index and the map whole (not the horse lists), until stop is
    // requested; for other threads after PrepareLoadAhead
    // (RecordFile::LoadAhead).
    void PrepareLoadAhead() const;
    void LoadAhead(std::stop_token stop) const;

    bool isOpen() const { return open_; }
    bool hasHorseLists() const { return lists_.IsOpen(); }
    uint16_t n1() const { return n1_; }
    uint16_t n2() const { return n2_; }
    // Records of the person index, the header included, as the file was
    // opened: what bounds a walk over the index whatever its header says.
    int64_t indexRecords() const { return index_.recordCount(); }
    // Records of the person map, as the file was opened: one past the
    // highest person number it can hold.
    int64_t mapRecords() const { return map_.recordCount(); }
    const std::string& path() const { return path_; }
    const Record32& rawRecord() const { return raw_; }
    const PersonFileSet& files() const { return files_; }

  private:
    // The index record of person number; 0 when there is none.
    uint16_t RecordOfNumber(uint16_t number) const;

    const PersonFileSet& files_;
    std::string path_;
    bool open_ = false;
    uint16_t n1_ = 0;
    uint16_t n2_ = 0;
    Record32 raw_{};
    RecordFile index_;
    RecordFile map_;
    RecordFile listMap_;
    RecordFile lists_;
};

// Fields of a person index record: the name unpacked to its 48 characters
// (into name, whose room is reused), and the number as stored.
void UnpackPersonName(const Record32& record, std::string& name);
std::string PersonName(const Record32& record);
inline uint16_t PersonNumberField(const Record32& record) {
    return person_record::Number::Get(record);
}

// The horse numbers of person number's horse list, in file order.
std::vector<uint32_t> HorseList(const PersonFiles& reader, uint16_t person);

class Jockeys : public PersonFiles {
  public:
    Jockeys() : PersonFiles(kJockeyFiles) {}
    void OpenJockeyFiles(const std::string& path, bool withHorseLists) {
        Open(path, withHorseLists);
    }
    void CloseJockeyFiles() { Close(); }
    uint16_t FindJockey(const std::string& name, PersonEntry& out) { return Find(name, out); }
    std::string JockeyNameOfNumber(uint16_t number) const { return NameOfNumber(number); }
};

class Trainers : public PersonFiles {
  public:
    Trainers() : PersonFiles(kTrainerFiles) {}
    void OpenTrainerFiles(const std::string& path, bool withHorseLists) {
        Open(path, withHorseLists);
    }
    void CloseTrainerFiles() { Close(); }
    uint32_t ReadBarnMap(uint16_t n) const { return ReadListMap(n); }
    uint16_t FindTrainer(const std::string& name, PersonEntry& out) { return Find(name, out); }
    std::string TrainerNameOfNumber(uint16_t number) const { return NameOfNumber(number); }
};

}  // namespace racelens
