#include "core/person_record.h"

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/combo_browser.h"
#include "core/combo_lines.h"
#include "core/racing_database.h"
#include "io_error.h"
#include "temp_folder.h"
#include "testing/test_database.h"
#include "writer.h"

namespace racelens::workstation {
namespace {

using F = ComboFilter;
using testing::Day;

// ASHBY THOMAS (trainer 1) has ARCTIC WREN (a colt) and BRASS KNOT (a
// filly) on his list; GONE AWAY raced for him and has left for BELL
// MARGARET (2). CROSS DANIEL (jockey 1) rides WREN and BRASS, DUNN ELLEN
// (2) rode them once each. FILLER (trainer and jockey 9) fills places.
// WREN is the followed horse: its last race, R5, was at track 2 with
// CROSS DANIEL.
//
//   race  track  yards  surface          starts with ASHBY THOMAS
//   R1    2      1320   dirt             WREN 1st, BRASS 2nd
//   R2    121    1760   turf             GONE 1st, WREN 3rd (both with DUNN ELLEN)
//   R3    121    1870   artificial       WREN and BRASS a dead heat for 1st
//   R4    5      1540   inner turf       BRASS 4th (GONE won for BELL MARGARET)
//   R5    2      1320   dirt             WREN 2nd
dbwriter::DatabaseDescription Barn() {
    dbwriter::DatabaseDescription db;
    db.trainers = {{"ASHBY THOMAS", 1}, {"BELL MARGARET", 2}, {"FILL TOM", 9}};
    db.jockeys = {{"CROSS DANIEL", 1}, {"DUNN ELLEN", 2}, {"FILL JOE", 9}};
    db.horses = {{"ARCTIC WREN", 1, 1, 1, 0x80 | 37},
                 {"BRASS KNOT", 2, 1, 1, 37},
                 {"GONE AWAY", 3, 2, 2, 0x80 | 36},
                 {"FILLER", 9, 9, 9, 36}};
    const dbwriter::StarterDescription filler{9, 9, 9};
    auto race = [](uint16_t day, uint16_t track, uint16_t yards, uint8_t surface,
                   std::vector<dbwriter::StarterDescription> starters) {
        dbwriter::RaceDescription r;
        r.day = day;
        r.track = track;
        r.distance = yards;
        r.surface = surface;
        r.starters = std::move(starters);
        return r;
    };
    dbwriter::StarterDescription wrenHeat{1, 1, 1};
    wrenHeat.shownPosition = 1;
    dbwriter::StarterDescription brassHeat{2, 1, 1};
    brassHeat.shownPosition = 1;
    const uint16_t d = Day(2020, 1, 6);
    db.races = {
        race(d, 2, 1320, 0, {{1, 1, 1}, {2, 1, 1}, filler}),
        race(d + 7, 121, 1760, 1, {{3, 1, 2}, filler, {1, 1, 2}}),
        race(d + 14, 121, 1870, 2, {wrenHeat, brassHeat, filler}),
        race(d + 21, 5, 1540, 3, {{3, 2, 2}, filler, filler, {2, 1, 1}}),
        race(d + 28, 2, 1320, 0, {filler, {1, 1, 1}}),
    };
    return db;
}

struct Figures {
    size_t horses, starts, wins, inTheMoney;
};

void ExpectFigures(const ComboSummary& got, const Figures& want, const std::string& what) {
    EXPECT_EQ(got.horses, want.horses) << what;
    EXPECT_EQ(got.starts, want.starts) << what;
    EXPECT_EQ(got.wins, want.wins) << what;
    EXPECT_EQ(got.inTheMoney, want.inTheMoney) << what;
}

class PersonRecordTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dbwriter::WriteDatabase(folder.path(), Barn());
        StartDatabase(database, folder.path(), Day(2020, 3, 20));
    }

    racelens::testing::TempFolder folder;
    RacingDatabase database;
};

TEST_F(PersonRecordTest, TheListedHorsesAndTheWholeRecordUnderTheBoxes) {
    struct Case {
        const char* what;
        std::initializer_list<F> boxes;
        std::string listed;  // first letters of the listed horses
        Figures listedFigures;
        Figures record;
    };
    const Case cases[] = {
        {"no box: every start; GONE AWAY only in the record, the dead heat two wins",
         {}, "AB", {2, 7, 3, 6}, {3, 8, 4, 7}},
        {"dirt: the artificial surface with it", {F::kDirt}, "AB", {2, 5, 3, 5}, {2, 5, 3, 5}},
        {"turf: inner turf with it; a horse's other starts do not count",
         {F::kTurf}, "AB", {2, 2, 0, 1}, {3, 3, 1, 2}},
        {"dirt or turf: every start", {F::kDirt, F::kTurf}, "AB", {2, 7, 3, 6}, {3, 8, 4, 7}},
        {"short: under a mile", {F::kShort}, "AB", {2, 4, 1, 3}, {2, 4, 1, 3}},
        {"long: a mile and more", {F::kLong}, "AB", {2, 3, 2, 3}, {3, 4, 3, 4}},
        {"the followed horse's last track", {F::kTrack}, "AB", {2, 3, 1, 3}, {2, 3, 1, 3}},
        {"the followed horse's jockey: not the starts with another",
         {F::kHuman}, "AB", {2, 6, 3, 5}, {2, 6, 3, 5}},
        {"long turf: BRASS KNOT has no such start and is not listed",
         {F::kTurf, F::kLong}, "A", {1, 1, 0, 1}, {2, 2, 1, 2}},
        {"turf with the followed horse's jockey: WREN's turf start was with another",
         {F::kTurf, F::kHuman}, "B", {1, 1, 0, 0}, {1, 1, 0, 0}},
        {"colts: a horse box chooses horses and leaves the record alone",
         {F::kColts}, "A", {1, 4, 2, 4}, {3, 8, 4, 7}},
        {"fillies on dirt", {F::kFillies, F::kDirt}, "B", {1, 2, 1, 2}, {2, 5, 3, 5}},
        {"turf at the followed horse's last track: no start counts, no horse listed",
         {F::kTurf, F::kTrack}, "", {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        ComboBrowser browser;
        browser.Fill(BuildComboTable(database, PersonKind::kTrainer, 1, 1));
        for (const F box : c.boxes)
            browser.SetFilter(box, true);
        std::string listed;
        for (const ComboLine& line : browser.lines())
            listed += line.horseName.substr(0, 1);
        EXPECT_EQ(listed, c.listed) << c.what;
        ExpectFigures(browser.listedSummary(), c.listedFigures, std::string(c.what) + ", listed");
        ExpectFigures(browser.recordSummary(), c.record, std::string(c.what) + ", record");
    }
}

TEST_F(PersonRecordTest, AJockeysRecordCountsTheStartsHeRode) {
    // DUNN ELLEN: GONE AWAY in R2 and R4, for two trainers, and WREN in R2.
    const PersonRecord record = WalkPersonRecord(database.charts, PersonKind::kJockey, 2);
    ExpectFigures(SummarizeRecord(record, ComboFilters(), ComboReference()), {2, 3, 2, 3},
                  "DUNN ELLEN");
    ASSERT_EQ(record.starts.size(), 3u);
    EXPECT_EQ(record.starts[0].horseNumber, 3u);
    EXPECT_EQ(record.starts[0].otherPerson, 1);  // ASHBY THOMAS trained
    EXPECT_EQ(record.starts[0].distance, 1760);
    EXPECT_EQ(record.starts[0].track, 121);
    EXPECT_EQ(record.starts[2].otherPerson, 2);  // BELL MARGARET
    EXPECT_EQ(record.starts[2].surfaceByte, 3);
    EXPECT_TRUE(WalkPersonRecord(database.charts, PersonKind::kTrainer, 77).starts.empty());
}

TEST_F(PersonRecordTest, AChartFileCutInItsLastRaceIsAReadFailureNamingIt) {
    database.Close();
    const std::string index = folder.path() + "CHART.IDX";
    // R5's trailer and its second starter go.
    std::filesystem::resize_file(index, std::filesystem::file_size(index) - 2 * 32);
    StartDatabase(database, folder.path(), Day(2020, 3, 20));
    try {
        WalkPersonRecord(database.charts, PersonKind::kTrainer, 1);
        FAIL() << "no failure";
    } catch (const IoError& error) {
        EXPECT_EQ(error.file(), index);
        EXPECT_NE(error.osMessage().find("end of the file"), std::string::npos);
    }
}

}  // namespace
}  // namespace racelens::workstation
