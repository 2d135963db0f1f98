// The horse reader: HORSE.IDX (name index, two sorted runs) and HORSE.MAP
// (horse number to index record).
#pragma once

#include <cstdint>
#include <string>

#include "record_file.h"
#include "records.h"

namespace racelens {

class Horses {
  public:
    // path is the data folder and ends with the folder separator.
    void OpenHorseFiles(const std::string& path);
    void CloseHorseFiles();

    void ReadHorseRecord(int64_t n, Record32& out) const;
    int32_t ReadHorseMap(int64_t n) const;

    // Record number (1 or more) of a horse whose name begins with name, with
    // that record in out; otherwise the negated nearest place in the first run.
    int32_t FindHorse(const std::string& name, Record32& out) const;

    // The 16 packed name bytes of horse number, or empty when there is none;
    // the horse's record is left in currentHorse().
    std::string HorseOfNumber(uint32_t number);

    bool isOpen() const { return open_; }
    int32_t n1() const { return n1_; }
    int32_t n2() const { return n2_; }
    // Records of HORSE.IDX, the header included, as the file was opened:
    // what bounds a walk over the index whatever its header counts say.
    int64_t indexRecords() const { return index_.recordCount(); }
    const std::string& path() const { return path_; }

    Record32& currentHorse() { return current_; }
    const Record32& currentHorse() const { return current_; }

  private:
    std::string path_;
    bool open_ = false;
    int32_t n1_ = 0;
    int32_t n2_ = 0;
    Record32 current_{};
    RecordFile index_;
    RecordFile map_;
};

// Field readers of a horse record.
uint32_t HorseNumberField(const Record32& horse);    // bytes 16-19, all 32 bits
ChartKey LastRaceKey(const Record32& horse);         // bytes 20-23
uint16_t HorseTrainerNumber(const Record32& horse);  // bits 0-14 of bytes 24-25
uint16_t HorseJockeyNumber(const Record32& horse);   // bits 0-13 of bytes 26-27

}  // namespace racelens
