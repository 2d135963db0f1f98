/*
 * Runs the check-box filters over seven made-up horses, without any database files. Lines turns
 * the compact table of horses into the ComboLine records that the filters read, and each horse has
 * a one-letter name, so the outcome of a choice of boxes is a short string such as "BDG". One test
 * goes through the boxes and their combinations, one asks about single starts, and one checks that
 * unchecking and resetting take effect.
 */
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

// Only the track varies, because the track box reads nothing else from the key but its day, which
// must be a real one for the box to match at all.
ChartKey RaceAt(uint16_t track) {
    return MakeChartKey(16000, track, 3, 1);
}

// A start with the person: surface code, yards, track and the other person.
struct Start {
    uint8_t surface;
    uint16_t yards;
    uint8_t track;
    uint16_t other;
};

// Holds just the fields that the filters look at; the rest of a ComboLine keeps its defaults.
struct Horse {
    char name;
    bool colt;
    uint8_t age;
    uint16_t wins;
    std::vector<Start> starts;
};

// A colt and a filly of each age group, starts on every surface code, at
// distances around a mile, at three tracks, two horses without a start
// with the person, and one with two starts that meet different boxes.
const Horse kHorses[] = {
    {'A', true, 2, 0, {{0, 1320, 2, 5}}},    // dirt, short, the followed track
    {'B', false, 3, 1, {{1, 1760, 2, 6}}},   // turf, exactly a mile
    {'C', true, 4, 2, {{2, 1870, 121, 5}}},  // the artificial surface counts as dirt
    {'D', false, 7, 3, {{3, 1540, 5, 7}}},   // inner turf
    {'E', true, 246, 5, {}},                 // foaled after this year, no start
    {'F', false, 2, 0, {}},
    {'G', true, 5, 1, {{0, 1320, 5, 7}, {1, 1870, 2, 5}}},  // short dirt, then long turf
};

// The lines keep the order of kHorses. The tests below rely on it when they pick a horse by index:
// 1 is B, 5 is F and 6 is G.
std::vector<ComboLine> Lines() {
    std::vector<ComboLine> lines;
    for (const Horse& h : kHorses) {
        ComboLine line;
        line.horseName = std::string(1, h.name);
        line.sexMark = h.colt;
        line.age = h.age;
        line.figures.wins = h.wins;
        for (const Start& s : h.starts) {
            ComboStart start;
            start.surfaceByte = s.surface;
            start.distance = s.yards;
            start.track = s.track;
            start.otherPerson = s.other;
            line.figures.personStarts.push_back(start);
        }
        lines.push_back(line);
    }
    return lines;
}

TEST(ComboFiltersTest, HorsesByBoxes) {
    // The followed horse last raced at track 2 with person 5.
    const ComboReference followed{99, true, RaceAt(2), 5};
    // Here known is false, so the track and person boxes must fail before the key or the person
    // number is looked at.
    const ComboReference unknown{99, false, kNoRace, 0};
    // This horse is known and has a person but no race, so only the track box is bound to fail.
    const ComboReference neverRaced{99, true, kNoRace, 5};
    struct Case {
        const char* what;
        std::initializer_list<F> boxes;
        // A reference member, so the three references above must outlive the cases.
        const ComboReference& reference;
        std::string shown;
    };
    // In the turf and short case G fails although it has a turf start and a short one: its 1320
    // yards were on dirt and its turf start was 1870 yards. D passes with one start of 1540 yards
    // on surface code 3, whose bit 0 is set.
    const Case cases[] = {
        {"no box: every horse, those without a start too", {}, followed, "ABCDEFG"},
        {"colts", {F::kColts}, followed, "ACEG"},
        {"fillies", {F::kFillies}, followed, "BDF"},
        {"both sexes are alternatives", {F::kColts, F::kFillies}, followed, "ABCDEFG"},
        {"two-year-olds", {F::kYear2}, followed, "AF"},
        {"three-year-olds", {F::kYear3}, followed, "B"},
        {"four and up, not an age past this year", {F::kYear4}, followed, "CDG"},
        {"two and four and up", {F::kYear2, F::kYear4}, followed, "ACDFG"},
        {"dirt, the artificial surface with it", {F::kDirt}, followed, "ACG"},
        {"turf, inner turf with it", {F::kTurf}, followed, "BDG"},
        {"dirt or turf: only horses with a start", {F::kDirt, F::kTurf}, followed, "ABCDG"},
        {"short: under a mile", {F::kShort}, followed, "ADG"},
        {"long: a mile and more", {F::kLong}, followed, "BCG"},
        {"the followed horse's track", {F::kTrack}, followed, "ABG"},
        {"the followed horse's jockey", {F::kHuman}, followed, "ACG"},
        {"maidens", {F::kWin0}, followed, "AF"},
        {"one win", {F::kWin1}, followed, "BG"},
        {"two wins", {F::kWin2}, followed, "C"},
        {"open: three wins and more", {F::kWin3}, followed, "DE"},
        {"maidens or open", {F::kWin0, F::kWin3}, followed, "ADEF"},
        {"groups all hold: colts over a mile", {F::kColts, F::kLong}, followed, "CG"},
        {"fillies at the track with one win", {F::kFillies, F::kTrack, F::kWin1}, followed, "B"},
        {"groups that exclude each other: none", {F::kYear3, F::kDirt}, followed, ""},
        {"race boxes hold in one start: G's short start is on dirt", {F::kTurf, F::kShort}, followed, "D"},
        {"long turf at the followed track", {F::kTurf, F::kLong, F::kTrack}, followed, "BG"},
        {"short dirt with the followed horse's jockey", {F::kDirt, F::kShort, F::kHuman}, followed, "A"},
        {"a followed horse the files lack: no track", {F::kTrack}, unknown, ""},
        {"a followed horse the files lack: no person", {F::kHuman}, unknown, ""},
        {"a followed horse that never raced: no track", {F::kTrack}, neverRaced, ""},
    };
    const std::vector<ComboLine> lines = Lines();
    for (const Case& c : cases) {
        // A new object for each case, so that no box stays checked from the case before.
        ComboFilters filters;
        for (const F box : c.boxes)
            filters.Set(box, true);
        std::string shown;
        for (const ComboLine& line : lines)
            if (filters.Pass(line, c.reference)) shown += line.horseName;
        EXPECT_EQ(shown, c.shown) << c.what;
    }
}

TEST(ComboFiltersTest, StartsByRaceBoxes) {
    const ComboReference followed{99, true, RaceAt(2), 5};
    const std::vector<ComboLine> lines = Lines();
    // G's first start is short dirt at track 5 with person 7, its second long turf at track 2 with
    // person 5.
    const std::vector<ComboStart>& g = lines[6].figures.personStarts;
    ComboFilters filters;
    EXPECT_FALSE(filters.anyRaceBox());
    // With nothing checked, no group can refuse a start.
    EXPECT_TRUE(filters.Counts(g[0], followed));
    filters.Set(F::kColts, true);
    EXPECT_FALSE(filters.anyRaceBox()) << "a horse box";
    EXPECT_TRUE(filters.Counts(g[0], followed)) << "a horse box counts every start";
    // The horse box set above stays checked, yet only turf decides: surface code 0 fails and code
    // 1 passes.
    filters.Set(F::kTurf, true);
    EXPECT_TRUE(filters.anyRaceBox());
    EXPECT_FALSE(filters.Counts(g[0], followed));
    EXPECT_TRUE(filters.Counts(g[1], followed));
}

TEST(ComboFiltersTest, ClearingAndResetting) {
    const ComboReference followed{99, true, RaceAt(2), 5};
    const std::vector<ComboLine> lines = Lines();
    ComboFilters filters;
    filters.Set(F::kColts, true);
    filters.Set(F::kWin0, true);
    // B is a filly with one win, so she fails the sex group and the wins group. Unchecking the
    // colts box removes the first reason only, and she is still refused.
    EXPECT_FALSE(filters.Pass(lines[1], followed));
    filters.Set(F::kColts, false);
    EXPECT_FALSE(filters.Pass(lines[1], followed));  // B has a win
    // F is a filly without a win or a start; she passes because no race box is checked.
    EXPECT_TRUE(filters.Pass(lines[5], followed));
    filters.Reset();
    EXPECT_TRUE(filters.none());
    // After the reset E and F must pass too, although they have no starts.
    for (const ComboLine& line : lines)
        EXPECT_TRUE(filters.Pass(line, followed)) << line.horseName;
}

}  // namespace
}  // namespace racelens::workstation
