#include "core/race_date_table.h"

#include <gtest/gtest.h>

#include "charts.h"
#include "temp_folder.h"
#include "testing/test_database.h"
#include "writer.h"

namespace racelens::workstation {
namespace {

using testing::Day;

dbwriter::RaceDescription Race(uint16_t day, uint16_t track, uint16_t number = 1) {
    dbwriter::RaceDescription race;
    race.day = day;
    race.track = track;
    race.race = number;
    race.starters = {{1, 1, 1}};
    return race;
}

RaceDateTable TableOf(const std::vector<dbwriter::RaceDescription>& races) {
    racelens::testing::TempFolder folder;
    dbwriter::DatabaseDescription db;
    db.horses = {{"ONLY ONE", 1, 1, 1, 36}};
    db.races = races;
    dbwriter::WriteChartFiles(folder.path(), db);
    Charts charts;
    charts.OpenChartFiles(folder.path());
    RaceDateTable table;
    table.Build(charts);
    return table;
}

TEST(RaceDateTableTest, OneDateWithItsTracks) {
    const uint16_t day = Day(2021, 6, 5);
    const RaceDateTable table =
        TableOf({Race(day, 2, 1), Race(day, 2, 2), Race(day, 7, 1), Race(day, 121, 3)});
    ASSERT_EQ(table.count(), 1u);
    EXPECT_EQ(table.date(1), day);
    EXPECT_EQ(table.date(0), 0);
    EXPECT_EQ(table.date(2), 0);
    for (uint16_t t = 0; t < 128; ++t)
        EXPECT_EQ(table.raced(1, t), t == 2 || t == 7 || t == 121) << "track " << t;
}

TEST(RaceDateTableTest, HighTrackNumbersKeepTheirOwnFlag) {
    // The key's track field is rotated: a reader that took only its upper six
    // bits would flag track 57 for track 121, or track 0 for track 64.
    const RaceDateTable table = TableOf({Race(Day(2021, 6, 5), 121), Race(Day(2021, 6, 6), 64)});
    ASSERT_EQ(table.count(), 2u);
    EXPECT_TRUE(table.raced(1, 64));
    EXPECT_FALSE(table.raced(1, 0));
    EXPECT_TRUE(table.raced(2, 121));
    EXPECT_FALSE(table.raced(2, 57));
}

TEST(RaceDateTableTest, DatesRunNewestFirst) {
    const RaceDateTable table = TableOf({Race(Day(2021, 6, 5), 2), Race(Day(2021, 6, 7), 3),
                                         Race(Day(2021, 6, 6), 4), Race(Day(2021, 6, 7), 5)});
    ASSERT_EQ(table.count(), 3u);
    EXPECT_EQ(table.date(1), Day(2021, 6, 7));
    EXPECT_EQ(table.date(2), Day(2021, 6, 6));
    EXPECT_EQ(table.date(3), Day(2021, 6, 5));
    EXPECT_TRUE(table.raced(1, 3));
    EXPECT_TRUE(table.raced(1, 5));
    EXPECT_FALSE(table.raced(1, 4));
    EXPECT_TRUE(table.raced(2, 4));
}

TEST(RaceDateTableTest, MoreThan511DatesKeepsThe511Newest) {
    const uint16_t first = Day(2019, 1, 1);
    std::vector<dbwriter::RaceDescription> races;
    for (uint16_t i = 0; i < 600; ++i)
        races.push_back(Race(static_cast<uint16_t>(first + i), static_cast<uint16_t>(i % 128)));
    const RaceDateTable table = TableOf(races);
    ASSERT_EQ(table.count(), 511u);
    for (size_t e = 1; e <= 511; ++e) {
        const uint16_t i = static_cast<uint16_t>(600 - e);
        ASSERT_EQ(table.date(e), first + i) << "entry " << e;
        ASSERT_TRUE(table.raced(e, i % 128)) << "entry " << e;
    }
    // Nothing was written past the last entry.
    EXPECT_EQ(table.date(512), 0);
    EXPECT_FALSE(table.raced(0, 88));
}

TEST(RaceDateTableTest, TheWalkStartsAtTheEndOfTheSecondRun) {
    dbwriter::RaceDescription late = Race(Day(2021, 6, 9), 9);
    late.secondRun = true;
    const RaceDateTable table = TableOf({Race(Day(2021, 6, 5), 2), Race(Day(2021, 6, 6), 3), late});
    ASSERT_EQ(table.count(), 3u);
    EXPECT_EQ(table.date(1), Day(2021, 6, 9));
    EXPECT_EQ(table.date(2), Day(2021, 6, 6));
    EXPECT_EQ(table.date(3), Day(2021, 6, 5));
}

TEST(RaceDateTableTest, EmptyMapGivesAnEmptyTable) {
    racelens::testing::TempFolder folder;
    dbwriter::DatabaseDescription db;
    db.horses = {{"ONLY ONE", 1, 1, 1, 36}};
    db.races = {Race(Day(2021, 6, 5), 2)};
    dbwriter::WriteChartFiles(folder.path(), db);
    // Both run counts 0, though a record follows the header.
    dbwriter::PatchRecord<8>(folder.path() + kChartMapFile, 0, [](MapRecord& header) {
        chart_map_header::FirstRunCount::Put(header, 0);
        chart_map_header::SecondRunCount::Put(header, 0);
    });
    Charts charts;
    charts.OpenChartFiles(folder.path());
    RaceDateTable table;
    table.Build(charts);
    EXPECT_EQ(table.count(), 0u);
    EXPECT_EQ(table.date(1), 0);
}

}  // namespace
}  // namespace racelens::workstation
