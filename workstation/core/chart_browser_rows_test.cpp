/*
 * Checks the list texts, mostly on dates that ReadRaceDates reads back from chart files written
 * for the test, so the rows are tried together with the real reading of the map. DatesOf writes
 * the files to a temporary folder and returns the dates; the tests then compare whole rows,
 * padding included. A date without tracks and the texts of single tracks need no files and are
 * tried directly.
 */
#include "core/chart_browser_rows.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "charts.h"
#include "temp_folder.h"
#include "testing/test_database.h"
#include "writer.h"

namespace racelens::workstation {
namespace {

using testing::Day;

const std::string kHyphens = "----------------";

// One race at each (day, track); a second race at the same place is the
// next race of the card.
std::vector<RaceDate> DatesOf(const std::vector<std::pair<uint16_t, uint16_t>>& dayAndTrack) {
    // Declared before charts and so destroyed after it: the folder outlasts the object that opened
    // its files.
    racelens::testing::TempFolder folder;
    dbwriter::DatabaseDescription db;
    db.horses = {{"ONLY ONE", 1, 1, 1, 36}};
    for (size_t i = 0; i < dayAndTrack.size(); ++i) {
        dbwriter::RaceDescription race;
        race.day = dayAndTrack[i].first;
        race.track = dayAndTrack[i].second;
        // Counts the equal pairs before this one: in {day, 121}, {day, 7}, {day, 2}, {day, 7} the
        // last finds one and becomes race 2, the others race 1.
        race.race = static_cast<uint16_t>(1 + std::count(dayAndTrack.begin(),
                                                         dayAndTrack.begin() + static_cast<long>(i),
                                                         dayAndTrack[i]));
        race.starters = {{1, 1, 1}};
        db.races.push_back(race);
    }
    dbwriter::WriteChartFiles(folder.path(), db);
    Charts charts;
    charts.OpenChartFiles(folder.path());
    return ReadRaceDates(charts);
}

TEST(ChartBrowserRowsTest, DatesNewestFirst) {
    // 16 March is given twice, at tracks 2 and 9, and must make one row.
    const std::vector<RaceDate> dates = DatesOf(
        {{Day(2020, 3, 9), 2}, {Day(2020, 3, 16), 2}, {Day(2020, 3, 2), 5}, {Day(2020, 3, 16), 9}});
    EXPECT_EQ(DateRows(dates),
              (std::vector<std::string>{"Mon 16-Mar-2020", "Mon 09-Mar-2020", "Mon 02-Mar-2020"}));
    EXPECT_TRUE(DateRows({}).empty());
}

TEST(ChartBrowserRowsTest, ThreeTracksInTrackOrderThenHyphens) {
    const uint16_t day = Day(2020, 3, 9);
    // Out of order and with track 7 twice, so that both the ordering and the single row per track
    // are tried.
    const std::vector<RaceDate> dates = DatesOf({{day, 121}, {day, 7}, {day, 2}, {day, 7}});
    ASSERT_EQ(dates.size(), 1u);
    EXPECT_EQ(TracksOfDate(dates[0]), (std::vector<uint16_t>{2, 7, 121}));
    const std::vector<std::string> rows = TrackRows(dates[0]);
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_EQ(rows[0], "Aqueduct       ");
    EXPECT_EQ(rows[1], "Churchill Downs");
    EXPECT_EQ(rows[2], "Tryon          ");
    for (size_t r = 3; r < rows.size(); ++r)
        EXPECT_EQ(rows[r], kHyphens) << "row " << r + 1;
}

TEST(ChartBrowserRowsTest, MoreThan30TracksAllShow) {
    const uint16_t day = Day(2020, 3, 9);
    std::vector<std::pair<uint16_t, uint16_t>> races;
    // Counts down so that the input order is the reverse of the rows expected. Stopping at 1 also
    // ends the loop: an unsigned t is never below 0.
    for (uint16_t t = 35; t >= 1; --t)
        races.push_back({day, t});
    const std::vector<std::string> rows = TrackRows(DatesOf(races).at(0));
    ASSERT_EQ(rows.size(), 35u);
    EXPECT_EQ(rows.front(), "Arlington Park ");  // track 1
    EXPECT_EQ(rows[30], "Monmouth Park  ");      // track 31, past the first 30 rows
    EXPECT_EQ(rows.back(), "Pimlico        ");   // track 35
    for (const std::string& row : rows)
        EXPECT_NE(row, kHyphens);
}

TEST(ChartBrowserRowsTest, TrackTexts) {
    struct Case {
        const char* what;
        uint16_t track;
        const char* text;
    };
    const Case cases[] = {
        {"a name cut or padded to 15", 7, "Churchill Downs"},
        {"a short name padded", 2, "Aqueduct       "},
        {"a track numbered above 63", 121, "Tryon          "},
        {"a track without a name shows its code", 102, "102            "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrackRowText(c.track), c.text) << c.what;
}

TEST(ChartBrowserRowsTest, ADateWithoutTracksIsAllHyphens) {
    // Built by hand, because DatesOf makes dates from races and this one has none.
    const RaceDate none{Day(2020, 3, 9), {}};
    EXPECT_TRUE(TracksOfDate(none).empty());
    EXPECT_EQ(TrackRows(none), std::vector<std::string>(30, kHyphens));
}

TEST(ChartBrowserRowsTest, FirstTrackRowsCountToThirty) {
    const std::vector<std::string> rows = FirstTrackRows();
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_EQ(rows.front(), "1");
    EXPECT_EQ(rows[9], "10");
    EXPECT_EQ(rows.back(), "30");
}

}  // namespace
}  // namespace racelens::workstation
