/*
 * Writes small chart databases to a temporary folder, opens them through Charts and compares the
 * dates and track flags read back with the expected ones. Most tests go through TableOf, which
 * turns a list of races into a built table; the parameterised cases and the long two-run test pass
 * that table on to ExpectTable. The last two tests write and open their own files, one to call
 * ReadRaceDates directly and one to patch the map before it is opened.
 */
#include "core/race_date_table.h"

#include <algorithm>
#include <bitset>
#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "charts.h"
#include "core/race_dates.h"
#include "temp_folder.h"
#include "testing/test_database.h"
#include "writer.h"

namespace racelens::workstation {
namespace {

using testing::Day;

dbwriter::RaceDescription Race(uint16_t day, uint16_t track, uint16_t number = 1,
                               bool secondRun = false) {
    dbwriter::RaceDescription race;
    race.day = day;
    race.track = track;
    race.race = number;
    // One fixed starter will do, since the date reader takes only the day and the track from a map
    // key.
    race.starters = {{1, 1, 1}};
    race.secondRun = secondRun;
    return race;
}

// A race listed in the map's second run.
dbwriter::RaceDescription Late(uint16_t day, uint16_t track, uint16_t number = 1) {
    return Race(day, track, number, true);
}

// The table holds its own arrays, so it can be returned after charts and the folder are gone.
// Locals are destroyed in reverse order: with folder declared first, its files outlast the Charts
// object that opened them.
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
    // Track 2 races twice on the day: the second race finds the date already there and sets the
    // same bit again, so neither the count nor the flags change.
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
    // June 6 is the newer day, so track 64 is in entry 1 and track 121 in entry 2. Each wrong
    // track is the right one less 64: 121 gives 57 and 64 gives 0.
    ASSERT_EQ(table.count(), 2u);
    EXPECT_TRUE(table.raced(1, 64));
    EXPECT_FALSE(table.raced(1, 0));
    EXPECT_TRUE(table.raced(2, 121));
    EXPECT_FALSE(table.raced(2, 57));
}

TEST(RaceDateTableTest, DatesRunNewestFirst) {
    // The races are listed out of day order and June 7 comes twice, so four races must give three
    // entries, with tracks 3 and 5 sharing the first.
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
        // Entry 1 is day offset 599 and entry 511 is offset 89; offsets 0 to 88 are dropped.
        const uint16_t i = static_cast<uint16_t>(600 - e);
        ASSERT_EQ(table.date(e), first + i) << "entry " << e;
        ASSERT_TRUE(table.raced(e, i % 128)) << "entry " << e;
    }
    // Nothing was written past the last entry.
    EXPECT_EQ(table.date(512), 0);
    // Offset 88 is the newest date dropped and ran on track 88. An entry number that wrapped from
    // 512 to 0 would set this flag.
    EXPECT_FALSE(table.raced(0, 88));
}

TEST(RaceDateTableTest, TheWalkStartsAtTheEndOfTheSecondRun) {
    dbwriter::RaceDescription late = Race(Day(2021, 6, 9), 9);
    late.secondRun = true;
    // The map holds records 1 and 2 in the first run and record 3 in the second. The walk compares
    // the last record of each run, June 6 and June 9, and takes June 9 first.
    const RaceDateTable table = TableOf({Race(Day(2021, 6, 5), 2), Race(Day(2021, 6, 6), 3), late});
    ASSERT_EQ(table.count(), 3u);
    EXPECT_EQ(table.date(1), Day(2021, 6, 9));
    EXPECT_EQ(table.date(2), Day(2021, 6, 6));
    EXPECT_EQ(table.date(3), Day(2021, 6, 5));
}

// A date of the table as written out by hand: its day and its tracks.
struct ExpectedDate {
    uint16_t day;
    std::vector<uint16_t> tracks;
};

// One parameterised case; what serves as the failure text and, stripped to letters and digits, as
// the test's name.
struct RunsCase {
    const char* what;
    std::vector<dbwriter::RaceDescription> races;
    std::vector<ExpectedDate> expected;  // newest first
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RunsCase; without it a failing case would not print its description.
void PrintTo(const RunsCase& c, std::ostream* out) {
    *out << c.what;
}

// Checks every track of each entry, so a stray flag fails as well as a missing one. The count is
// asserted first because the loop runs over expected; a failed ASSERT leaves only this helper, not
// the calling test.
void ExpectTable(const RaceDateTable& table, const std::vector<ExpectedDate>& expected) {
    ASSERT_EQ(table.count(), expected.size());
    for (size_t e = 1; e <= expected.size(); ++e) {
        const ExpectedDate& date = expected[e - 1];
        EXPECT_EQ(table.date(e), date.day) << "entry " << e;
        for (uint16_t t = 0; t < RaceDateTable::kTracks; ++t) {
            const bool listed =
                std::find(date.tracks.begin(), date.tracks.end(), t) != date.tracks.end();
            EXPECT_EQ(table.raced(e, t), listed) << "entry " << e << ", track " << t;
        }
    }
    // After a full table this asks for entry 512, which date() answers with 0 by its range check.
    EXPECT_EQ(table.date(expected.size() + 1), 0);
}

class RaceDateTableRunsTest : public ::testing::TestWithParam<RunsCase> {};

TEST_P(RaceDateTableRunsTest, OneEntryPerDateNewestFirstWithTheTracksOfBothRuns) {
    ExpectTable(TableOf(GetParam().races), GetParam().expected);
}

const uint16_t kJune1 = Day(2021, 6, 1);
uint16_t June(uint16_t day) {
    return static_cast<uint16_t>(kJune1 + day - 1);
}

// The cases cover how the two runs can interleave. In the first, the walk takes June 7 from the
// second run and June 6 from the first. Both runs then stand at June 5, where a tie goes to the
// second run: it adds tracks 3 and 7, then the first run adds 3 and 121 to the same entry, giving
// 3, 7 and 121. The cases with one run empty check that the other is walked to its end alone.
INSTANTIATE_TEST_SUITE_P(
    Runs, RaceDateTableRunsTest,
    ::testing::Values(
        RunsCase{"a date in both runs, its tracks split between them",
                 {Race(June(4), 2), Race(June(5), 3), Race(June(5), 121, 2), Race(June(6), 1),
                  Late(June(5), 7), Late(June(5), 3, 3), Late(June(7), 9)},
                 {{June(7), {9}}, {June(6), {1}}, {June(5), {3, 7, 121}}, {June(4), {2}}}},
        RunsCase{"the second run older than the first",
                 {Race(June(8), 1), Race(June(9), 2), Late(June(2), 3), Late(June(3), 4)},
                 {{June(9), {2}}, {June(8), {1}}, {June(3), {4}}, {June(2), {3}}}},
        RunsCase{"the second run newer than the first",
                 {Race(June(2), 1), Race(June(3), 2), Late(June(8), 3), Late(June(9), 4)},
                 {{June(9), {4}}, {June(8), {3}}, {June(3), {2}}, {June(2), {1}}}},
        RunsCase{
            "the runs' dates taking turns",
            {Race(June(1), 1), Race(June(3), 3), Race(June(5), 5), Late(June(2), 2),
             Late(June(4), 4), Late(June(5), 6)},
            {{June(5), {5, 6}}, {June(4), {4}}, {June(3), {3}}, {June(2), {2}}, {June(1), {1}}}},
        RunsCase{"the first run only",
                 {Race(June(2), 1), Race(June(2), 4, 2), Race(June(3), 2)},
                 {{June(3), {2}}, {June(2), {1, 4}}}},
        RunsCase{"the second run only",
                 {Late(June(2), 1), Late(June(2), 4, 2), Late(June(3), 2)},
                 {{June(3), {2}}, {June(2), {1, 4}}}}),
    [](const auto& param) {
        // GoogleTest allows no spaces or punctuation in a test name and needs each name to be
        // unique, so descriptions must differ in their letters or digits. The cast matters because
        // isalnum is undefined for negative char values.
        std::string name;
        for (const char c : std::string(param.param.what))
            if (std::isalnum(static_cast<unsigned char>(c))) name += c;
        return name;
    });

TEST(RaceDateTableTest, MoreThan511DatesOverBothRunsKeepsThe511Newest) {
    // 600 dates, even ones in the first run and odd ones in the second, and
    // every tenth in both.
    const uint16_t first = Day(2019, 1, 1);
    std::vector<dbwriter::RaceDescription> races;
    for (uint16_t i = 0; i < 600; ++i) {
        const uint16_t day = static_cast<uint16_t>(first + i);
        races.push_back(Race(day, static_cast<uint16_t>(i % 100), 1, i % 2 == 1));
        // These offsets are even, so the race above went into the first run and this one puts the
        // same day in the second. Since i % 100 never reaches 127, the day must show two separate
        // flags.
        if (i % 10 == 0) races.push_back(Late(day, 127, 2));
    }
    std::vector<ExpectedDate> expected;
    // Offsets 599 down to 89 make 511 dates; offset 90, for example, expects tracks 90 and 127.
    for (uint16_t i = 599; i >= 600 - 511; --i) {
        ExpectedDate date{static_cast<uint16_t>(first + i), {static_cast<uint16_t>(i % 100)}};
        if (i % 10 == 0) date.tracks.push_back(127);
        expected.push_back(date);
    }
    ExpectTable(TableOf(races), expected);
}

TEST(RaceDatesTest, WithoutALimitEveryDateIsRead) {
    racelens::testing::TempFolder folder;
    dbwriter::DatabaseDescription db;
    db.horses = {{"ONLY ONE", 1, 1, 1, 36}};
    const uint16_t first = Day(2019, 1, 1);
    for (uint16_t i = 0; i < 600; ++i)
        db.races.push_back(Race(static_cast<uint16_t>(first + i), 5, 1, i >= 300));
    // The second run now holds offsets 300 to 599 and offset 0, so after 300 the walk must cross
    // to the first run for 299 to 1 and merge both runs at 0, for 600 dates and not 601.
    db.races.push_back(Race(first, 6, 2, true));  // the oldest date in both runs
    dbwriter::WriteChartFiles(folder.path(), db);
    Charts charts;
    charts.OpenChartFiles(folder.path());

    const std::vector<RaceDate> dates = ReadRaceDates(charts);
    ASSERT_EQ(dates.size(), 600u);
    for (size_t k = 0; k < dates.size(); ++k)
        ASSERT_EQ(dates[k].day, first + 599 - k) << "date " << k;
    EXPECT_EQ(dates.back().tracks, (std::bitset<128>().set(5).set(6)));

    // A limit of 3 keeps offsets 599, 598 and 597; the walk stops on meeting a fourth day.
    const std::vector<RaceDate> newest = ReadRaceDates(charts, 3);
    ASSERT_EQ(newest.size(), 3u);
    EXPECT_EQ(newest[2].day, first + 597);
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
    // With both counts 0 each run spans records 1 to 0, so both are done before any record is
    // read.
    table.Build(charts);
    EXPECT_EQ(table.count(), 0u);
    EXPECT_EQ(table.date(1), 0);
}

}  // namespace
}  // namespace racelens::workstation
