// The combination browser's check boxes as filters over its lines. The
// boxes fall into groups: within a group the checked boxes are
// alternatives, across groups all must hold, and a group with nothing
// checked lets every line through. Boxes about the horse (sex, age, wins)
// choose the horses; boxes about the race (surface, distance, track, the
// other person) choose which starts with the person count, and with one of
// them checked a horse is listed only with a counted start among the
// starts walked.
#pragma once

#include <bitset>
#include <cstddef>

#include "core/combo_lines.h"

namespace racelens::workstation {

// In the order of the window's boxes.
enum class ComboFilter {
    kColts,    // "COLTS +": the "+" mark
    kFillies,  // "FILLIES +": the "^" mark
    kYear2,
    kYear3,
    kYear4,  // four and up
    kDirt,   // a start on dirt or the artificial surface
    kTurf,
    kShort,  // a start under a mile
    kLong,   // a mile and up
    kTrack,  // a start where the followed horse last raced
    kHuman,  // a start with the followed horse's jockey (trainer)
    kWin0,   // maidens
    kWin1,
    kWin2,
    kWin3,  // three wins and more
};
inline constexpr size_t kComboFilterCount = static_cast<size_t>(ComboFilter::kWin3) + 1;

// Yards from which a race counts as long.
inline constexpr uint16_t kLongRaceYards = 1760;

class ComboFilters {
  public:
    void Set(ComboFilter filter, bool checked) { checked_.set(Bit(filter), checked); }
    bool IsSet(ComboFilter filter) const { return checked_.test(Bit(filter)); }
    void Reset() { checked_.reset(); }
    bool none() const { return checked_.none(); }

    // True when line passes every horse group and, with a race box
    // checked, has a start that counts.
    bool Pass(const ComboLine& line, const ComboReference& reference) const;
    // True when start passes every race group.
    bool Counts(const ComboStart& start, const ComboReference& reference) const;
    bool anyRaceBox() const;

  private:
    static size_t Bit(ComboFilter filter) { return static_cast<size_t>(filter); }
    std::bitset<kComboFilterCount> checked_;
};

}  // namespace racelens::workstation
