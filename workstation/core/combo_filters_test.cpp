#include "core/combo_filters.h"

#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "charts.h"
#include "utilities.h"

namespace racelens::workstation {
namespace {

using F = ComboFilter;

ChartKey RaceAt(uint16_t track) {
    return MakeChartKey(16000, track, 3, 1);
}

struct Horse {
    char name;
    bool colt;
    uint8_t age;
    bool onFile;  // the last race's header read
    uint8_t surface;
    uint16_t yards;
    uint16_t track;  // 0: no last race
    uint16_t other;
    uint16_t wins;
};

// A colt and a filly of each age group, every surface code, distances
// around a mile, three tracks, and one horse without a last race.
const Horse kHorses[] = {
    {'A', true, 2, true, 0, 1320, 2, 5, 0},    // dirt, short, the followed track
    {'B', false, 3, true, 1, 1760, 2, 6, 1},   // turf, exactly a mile
    {'C', true, 4, true, 2, 1870, 121, 5, 2},  // the artificial surface counts as dirt
    {'D', false, 7, true, 3, 1540, 5, 7, 3},   // inner turf
    {'E', true, 246, false, 0, 0, 0, 5, 5},    // foaled after this year, never raced
    {'F', false, 2, false, 0, 0, 2, 6, 0},     // a last race the chart files lack
};

std::vector<ComboLine> Lines() {
    std::vector<ComboLine> lines;
    for (const Horse& h : kHorses) {
        ComboLine line;
        line.horseName = std::string(1, h.name);
        line.sexMark = h.colt;
        line.age = h.age;
        line.lastRace = h.track == 0 ? kNoRace : RaceAt(h.track);
        line.lastRaceOnFile = h.onFile;
        line.lastRaceSurface = h.surface;
        line.lastRaceDistance = h.yards;
        line.otherPerson = h.other;
        line.figures.wins = h.wins;
        lines.push_back(line);
    }
    return lines;
}

TEST(ComboFiltersTest, HorsesByBoxes) {
    // The followed horse last raced at track 2 with person 5.
    const ComboReference followed{99, true, RaceAt(2), 5};
    const ComboReference unknown{99, false, kNoRace, 0};
    const ComboReference neverRaced{99, true, kNoRace, 5};
    struct Case {
        const char* what;
        std::initializer_list<F> boxes;
        const ComboReference& reference;
        std::string shown;
    };
    const Case cases[] = {
        {"no box: every horse", {}, followed, "ABCDEF"},
        {"colts", {F::kColts}, followed, "ACE"},
        {"fillies", {F::kFillies}, followed, "BDF"},
        {"both sexes are alternatives", {F::kColts, F::kFillies}, followed, "ABCDEF"},
        {"two-year-olds", {F::kYear2}, followed, "AF"},
        {"three-year-olds", {F::kYear3}, followed, "B"},
        {"four and up, not an age past this year", {F::kYear4}, followed, "CD"},
        {"two and four and up", {F::kYear2, F::kYear4}, followed, "ACDF"},
        {"dirt, the artificial surface with it", {F::kDirt}, followed, "AC"},
        {"turf, inner turf with it", {F::kTurf}, followed, "BD"},
        {"dirt or turf: only horses whose race is on file", {F::kDirt, F::kTurf}, followed, "ABCD"},
        {"short: under a mile", {F::kShort}, followed, "AD"},
        {"long: a mile and more", {F::kLong}, followed, "BC"},
        {"the followed horse's track, by the key's track", {F::kTrack}, followed, "ABF"},
        {"the followed horse's jockey", {F::kHuman}, followed, "ACE"},
        {"maidens", {F::kWin0}, followed, "AF"},
        {"one win", {F::kWin1}, followed, "B"},
        {"two wins", {F::kWin2}, followed, "C"},
        {"open: three wins and more", {F::kWin3}, followed, "DE"},
        {"maidens or open", {F::kWin0, F::kWin3}, followed, "ADEF"},
        {"groups all hold: colts over a mile", {F::kColts, F::kLong}, followed, "C"},
        {"fillies at the track with one win", {F::kFillies, F::kTrack, F::kWin1}, followed, "B"},
        {"groups that exclude each other: none", {F::kYear3, F::kDirt}, followed, ""},
        {"a followed horse the files lack: no track", {F::kTrack}, unknown, ""},
        {"a followed horse the files lack: no person", {F::kHuman}, unknown, ""},
        {"a followed horse that never raced: no track", {F::kTrack}, neverRaced, ""},
    };
    const std::vector<ComboLine> lines = Lines();
    for (const Case& c : cases) {
        ComboFilters filters;
        for (const F box : c.boxes)
            filters.Set(box, true);
        std::string shown;
        for (const ComboLine& line : lines)
            if (filters.Pass(line, c.reference)) shown += line.horseName;
        EXPECT_EQ(shown, c.shown) << c.what;
    }
}

TEST(ComboFiltersTest, ClearingAndResetting) {
    const ComboReference followed{99, true, RaceAt(2), 5};
    const std::vector<ComboLine> lines = Lines();
    ComboFilters filters;
    filters.Set(F::kColts, true);
    filters.Set(F::kWin0, true);
    EXPECT_FALSE(filters.Pass(lines[1], followed));
    filters.Set(F::kColts, false);
    EXPECT_FALSE(filters.Pass(lines[1], followed));  // B has a win
    EXPECT_TRUE(filters.Pass(lines[5], followed));
    filters.Reset();
    EXPECT_TRUE(filters.none());
    for (const ComboLine& line : lines)
        EXPECT_TRUE(filters.Pass(line, followed)) << line.horseName;
}

}  // namespace
}  // namespace racelens::workstation
