#include "core/combo_filters.h"

#include <initializer_list>

#include "charts.h"
#include "utilities.h"

namespace racelens::workstation {

namespace {

using F = ComboFilter;

// Whether a line meets one box's condition.
bool Meets(F filter, const ComboLine& line, const ComboReference& reference) {
    // Bit 0 of the surface code marks turf; dirt and the artificial
    // surface are the others.
    const bool turf = (line.lastRaceSurface & 1) != 0;
    switch (filter) {
        case F::kColts:
            return line.sexMark;
        case F::kFillies:
            return !line.sexMark;
        case F::kYear2:
            return line.age == 2;
        case F::kYear3:
            return line.age == 3;
        case F::kYear4:
            // Ages of 100 and more are foaling years after this one.
            return line.age >= 4 && line.age < 100;
        case F::kDirt:
            return line.lastRaceOnFile && !turf;
        case F::kTurf:
            return line.lastRaceOnFile && turf;
        case F::kShort:
            return line.lastRaceOnFile && line.lastRaceDistance < kLongRaceYards;
        case F::kLong:
            return line.lastRaceOnFile && line.lastRaceDistance >= kLongRaceYards;
        case F::kTrack:
            return reference.known && DayOfKey(reference.lastRace) != kNoDay &&
                   DayOfKey(line.lastRace) != kNoDay &&
                   SplitRaceKey(RaceKeyOfKey(line.lastRace)).track ==
                       SplitRaceKey(RaceKeyOfKey(reference.lastRace)).track;
        case F::kHuman:
            return reference.known && line.otherPerson == reference.otherPerson;
        case F::kWin0:
            return line.figures.wins == 0;
        case F::kWin1:
            return line.figures.wins == 1;
        case F::kWin2:
            return line.figures.wins == 2;
        case F::kWin3:
            return line.figures.wins >= 3;
    }
    return false;
}

const std::initializer_list<F> kGroups[] = {
    {F::kColts, F::kFillies},
    {F::kYear2, F::kYear3, F::kYear4},
    {F::kDirt, F::kTurf},
    {F::kShort, F::kLong},
    {F::kTrack},
    {F::kHuman},
    {F::kWin0, F::kWin1, F::kWin2, F::kWin3},
};

}  // namespace

bool ComboFilters::Pass(const ComboLine& line, const ComboReference& reference) const {
    for (const auto& group : kGroups) {
        bool checked = false;
        bool met = false;
        for (const F filter : group) {
            if (!IsSet(filter)) continue;
            checked = true;
            met = met || Meets(filter, line, reference);
        }
        if (checked && !met) return false;
    }
    return true;
}

}  // namespace racelens::workstation
