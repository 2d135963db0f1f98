// The race dates of the chart map, newest first, each with a flag per track
// that raced on it. Built once at start-up; the chart browser shows it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace racelens {
class Charts;
}

namespace racelens::workstation {

class RaceDateTable {
  public:
    static constexpr size_t kEntries = 512;   // entry 0 stays unused
    static constexpr size_t kMaxDates = 511;  // entries 1 to 511
    static constexpr size_t kTracks = 128;

    // One entry per date of the map, both runs together (ReadRaceDates),
    // newest first; a map of more dates keeps the 511 newest. Throws
    // IoError when a map record cannot be read.
    void Build(const Charts& charts);
    void Reset();

    size_t count() const { return count_; }
    // Day number of entry e (1 to count); 0 for any other entry.
    uint16_t date(size_t entry) const { return entry < kEntries ? dates_[entry] : 0; }
    // Whether track t ran a race on the date of entry e.
    bool raced(size_t entry, uint16_t track) const {
        return entry < kEntries && track < kTracks && flags_[entry][track] != 0;
    }

  private:
    size_t count_ = 0;
    std::array<uint16_t, kEntries> dates_{};
    std::array<std::array<uint8_t, kTracks>, kEntries> flags_{};
};

}  // namespace racelens::workstation
