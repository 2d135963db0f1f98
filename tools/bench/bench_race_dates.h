// The race-date table that the workstation builds at start-up, as the
// benchmark builds it from any reader: the map walked from the last record
// down to record 1, a new entry at each change of date, a flag per track.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "charts.h"

namespace racelens::bench {

class RaceDates {
  public:
    static constexpr size_t kEntries = 512;   // entry 0 stays unused
    static constexpr size_t kMaxDates = 511;  // entries 1 to 511
    static constexpr size_t kTracks = 128;

    // One map record of the walk. The walk goes on over the whole map; dates
    // past the 511th are counted but have no entry.
    void Add(const MapRecord& mapRecord);

    size_t count() const { return count_ < kMaxDates ? count_ : kMaxDates; }
    size_t datesSeen() const { return count_; }
    uint64_t entriesWalked() const { return walked_; }
    uint16_t date(size_t entry) const { return dates_[entry]; }
    bool raced(size_t entry, size_t track) const { return flags_[entry][track] != 0; }

    bool operator==(const RaceDates&) const = default;

  private:
    size_t count_ = 0;
    uint16_t previous_ = 0;
    uint64_t walked_ = 0;
    std::array<uint16_t, kEntries> dates_{};
    std::array<std::array<uint8_t, kTracks>, kEntries> flags_{};
};

}  // namespace racelens::bench
