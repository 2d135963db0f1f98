/*
 * Tests a horse's line, or a single start, against the checked boxes. Two tables sort the boxes
 * into horse groups and race groups, and one template walks either table, asking the matching
 * Meets overload about each checked box. Pass tries the horse groups first and then looks for a
 * start that Counts accepts, so both answers rest on the same race rules.
 */
#include "core/combo_filters.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "charts.h"
#include "utilities.h"

namespace racelens::workstation {

namespace {

using F = ComboFilter;

bool IsTurf(uint8_t surfaceByte) {
    // Bit 0 of the surface code marks turf; dirt and the artificial
    // surface are the others.
    return (surfaceByte & 1) != 0;
}

// Whether a horse's line meets one horse box's condition.
bool Meets(F filter, const ComboLine& line) {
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
        case F::kWin0:
            return line.figures.wins == 0;
        case F::kWin1:
            return line.figures.wins == 1;
        case F::kWin2:
            return line.figures.wins == 2;
        case F::kWin3:
            return line.figures.wins >= 3;
        default:
            return false;
    }
}

// Whether a start meets one race box's condition.
bool Meets(F filter, const ComboStart& start, const ComboReference& reference) {
    switch (filter) {
        case F::kDirt:
            return !IsTurf(start.surfaceByte);
        case F::kTurf:
            return IsTurf(start.surfaceByte);
        case F::kShort:
            return start.distance < kLongRaceYards;
        case F::kLong:
            return start.distance >= kLongRaceYards;
        case F::kTrack:
            // A known followed horse may still have no race. Its key then has no day, and no start
            // meets the track box.
            return reference.known && DayOfKey(reference.lastRace) != kNoDay &&
                   start.track == SplitRaceKey(RaceKeyOfKey(reference.lastRace)).track;
        // This needs no last race: the other person is compared even when the followed horse has
        // never run.
        case F::kHuman:
            return reference.known && start.otherPerson == reference.otherPerson;
        default:
            return false;
    }
}

using Group = std::initializer_list<F>;

// A box takes effect only through its place in one of these two tables; one listed in neither
// would change no result when checked.
const Group kHorseGroups[] = {
    {F::kColts, F::kFillies},
    {F::kYear2, F::kYear3, F::kYear4},
    {F::kWin0, F::kWin1, F::kWin2, F::kWin3},
};

const Group kRaceGroups[] = {
    {F::kDirt, F::kTurf},
    {F::kShort, F::kLong},
    {F::kTrack},
    {F::kHuman},
};

// True when every group with a checked box has a box whose condition holds.
template <typename Condition>
bool AllGroupsHold(const ComboFilters& filters, const Group* groups, size_t count,
                   const Condition& meets) {
    for (size_t g = 0; g < count; ++g) {
        bool checked = false;
        bool met = false;
        for (const F filter : groups[g]) {
            if (!filters.IsSet(filter)) continue;
            checked = true;
            // Once a box holds, met stays true: with two-year-olds and four-and-up checked, an age
            // of 7 fails the first box and passes by the second.
            met = met || meets(filter);
        }
        if (checked && !met) return false;
    }
    return true;
}

}  // namespace

bool ComboFilters::Pass(const ComboLine& line, const ComboReference& reference) const {
    if (!AllGroupsHold(*this, kHorseGroups, std::size(kHorseGroups),
                       [&](F filter) { return Meets(filter, line); }))
        return false;
    // any_of is false for an empty range, so without this return a horse with no start would be
    // dropped even with no race box checked.
    if (!anyRaceBox()) return true;
    // One start has to meet all the race groups by itself; a short dirt start and a long turf
    // start do not add up to a short turf one.
    return std::any_of(line.figures.personStarts.begin(), line.figures.personStarts.end(),
                       [&](const ComboStart& start) { return Counts(start, reference); });
}

bool ComboFilters::Counts(const ComboStart& start, const ComboReference& reference) const {
    return AllGroupsHold(*this, kRaceGroups, std::size(kRaceGroups),
                         [&](F filter) { return Meets(filter, start, reference); });
}

bool ComboFilters::anyRaceBox() const {
    for (const Group& group : kRaceGroups)
        for (const F filter : group)
            if (IsSet(filter)) return true;
    return false;
}

}  // namespace racelens::workstation
