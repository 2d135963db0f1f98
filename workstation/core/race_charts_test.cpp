/*
 * Drives the race chart view through its key actions over a small database and checks the race
 * list, the screen and what was handed to a recording GLASS. A horse lookup or a hand-filled list
 * sets up the races, then the view's methods are called as the keys would call them. Lookup and
 * view share one race list and one screen, so each test starts from the state the previous action
 * really left. Slot 0 is the chart on show and the index is the place in the horse's list; much of
 * the checking is that one changes without the other. Refused or failed draws must leave screen,
 * GLASS and chart slot untouched.
 */
#include "core/race_charts.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "byte_order.h"
#include "charts.h"
#include "core/past_performances.h"
#include "core/race_list.h"
#include "core/racing_database.h"
#include "core/text_screen.h"
#include "io_error.h"
#include "temp_folder.h"
#include "testing/recording_glass.h"
#include "testing/test_database.h"
#include "utilities.h"
#include "writer.h"

namespace racelens::workstation {
namespace {

using testing::Day;

constexpr uint16_t kAqueduct = 2;
constexpr uint16_t kBelmont = 5;
// These three are racing days of the chart file, and kDay0, the earliest, is also its first chart
// day. Today is later than all of them, so each race in the file may be drawn.
const uint16_t kDay0 = Day(2020, 3, 1);
const uint16_t kDay1 = Day(2020, 3, 2);
const uint16_t kDay2 = Day(2020, 3, 9);
const uint16_t kToday = Day(2020, 3, 20);

ChartKey KeyOf(uint16_t day, uint16_t track, uint16_t race, uint16_t position) {
    return MakeChartKey(day, track, race, position);
}

// The races, in the order the chart file holds them:
//   1 March, Aqueduct race 1 (the file's first block): ARCTIC WREN, BRASS LANTERN
//   2 March, Aqueduct races 1 to 4; race 3 has no starters; ARCTIC WREN is
//     second in race 2
//   2 March, Belmont race 1
//   9 March, Belmont race 4 (the file's last block): ARCTIC WREN wins
dbwriter::DatabaseDescription Cards() {
    dbwriter::DatabaseDescription db;
    db.horses = {{"ARCTIC WREN", 1, 1, 1, 36},
                 {"BRASS LANTERN", 2, 2, 2, 35},
                 {"COPPER KETTLE", 3, 1, 2, 37},
                 {"DUSTY ROAD", 4, 2, 1, 36}};
    db.trainers = {{"ASHBY THOMAS", 1}, {"BELL MARGARET", 2}};
    db.jockeys = {{"CROSS DANIEL", 1}, {"DUNN ELLEN", 2}};
    // The horses are given in finishing order, since a starter's place in the list becomes its
    // position. Trainer and jockey are the same throughout, as no test here looks at them.
    auto race = [](uint16_t day, uint16_t track, uint16_t number, std::vector<uint32_t> horses) {
        dbwriter::RaceDescription r;
        r.day = day;
        r.track = track;
        r.race = number;
        for (uint32_t h : horses)
            r.starters.push_back({h, 1, 1});
        return r;
    };
    // The order matters, because Left and Right step to neighbouring blocks of the file. The card
    // of four races has another date before it and another track after it, and its race without
    // starters is a block of just header and trailer.
    db.races = {race(kDay0, kAqueduct, 1, {1, 2}),    race(kDay1, kAqueduct, 1, {2, 3}),
                race(kDay1, kAqueduct, 2, {3, 1, 4}), race(kDay1, kAqueduct, 3, {}),
                race(kDay1, kAqueduct, 4, {4, 2}),    race(kDay1, kBelmont, 1, {2, 3}),
                race(kDay2, kBelmont, 4, {1, 2})};
    return db;
}

class RaceChartsTest : public ::testing::Test {
  protected:
    void Open(const dbwriter::DatabaseDescription& db = Cards()) {
        dbwriter::WriteDatabase(folder.path(), db);
        StartDatabase(database, folder.path(), kToday);
    }

    // Show horse on horse number's name, as a lookup runs it: the race list
    // as it leaves it, its races most recent first.
    void ShowHorse(uint32_t number) {
        Record32 horse;
        // The name comes back packed and padded; it is unpacked and its trailing blanks are
        // removed, to be the form a lookup is given and the list stores.
        std::string name = database.horses.HorseOfNumber(number, horse);
        UnpackName(name, 255, 24);
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        pastPerformances.ShowHorse({name, 0});
        // A failed assertion only leaves this helper, not the test that called it.
        ASSERT_EQ(list.horseName, name);
    }

    // The record of the starter whose chart key (with its place) is key,
    // found through the chart map.
    int32_t StarterRecord(ChartKey key) {
        Record32 record;
        return database.charts.FindRace(key, 0, record);
    }

    // Shows the chart of the race with winner's key through a race list of
    // that race alone.
    void ShowChartOf(ChartKey winner) {
        // Clearing puts the index at 0, so Down moves to slot 1, draws it and copies it to slot 0.
        // The index is 1 afterwards.
        list.ClearRaces();
        list.keys[1] = winner;
        list.records[1] = StarterRecord(winner);
        list.count = 1;
        charts.Down();
        ASSERT_EQ(list.keys[0], winner);
    }

    // A copy of the whole screen, to compare before and after an action that must not draw.
    std::vector<std::string> ScreenRows() const {
        std::vector<std::string> rows;
        for (int r = 0; r < TextScreen::kRows; ++r)
            rows.push_back(screen.Row(r));
        return rows;
    }

    racelens::testing::TempFolder folder;
    RacingDatabase database;
    RaceList list;
    TextScreen screen;
    testing::RecordingGlass glass{screen};
    // Declared after the four objects it keeps references to, as members are constructed in order
    // of declaration.
    RaceCharts charts{database, list, screen, glass};

    // Show horse finds every name it is given: no picker opens.
    class NoPicker : public HorseNamePicker {
      public:
        // No choice, the answer of a picker that was cancelled.
        std::optional<std::string> ChooseHorse(int64_t) override { return std::nullopt; }
    };
    CurrentHorse current;
    HistoryList history;
    NoPicker picker;
    // Works on the same list and screen as the chart view, so the list a lookup leaves is the one
    // Down then walks.
    PastPerformances pastPerformances{{database, screen, list, current, history, picker}};
};

TEST_F(RaceChartsTest, DownAndUpWalkTheHorsesRaces) {
    Open();
    ShowHorse(1);
    ASSERT_EQ(list.count, 3);
    const ChartKey newest = KeyOf(kDay2, kBelmont, 4, 1);
    const ChartKey second = KeyOf(kDay1, kAqueduct, 2, 2);
    const ChartKey oldest = KeyOf(kDay0, kAqueduct, 1, 1);
    struct Step {
        const char* what;
        // A pointer to the method, so that one loop can run a sequence of different keys.
        void (RaceCharts::*key)();
        int16_t index;
        ChartKey shown;  // slot 0 afterwards
    };
    const Step steps[] = {
        {"Down from the past performances: the newest race", &RaceCharts::Down, 1, newest},
        {"Down: the next older race", &RaceCharts::Down, 2, second},
        {"Down: the oldest race", &RaceCharts::Down, 3, oldest},
        {"Down on the last race stays there", &RaceCharts::Down, 3, oldest},
        {"Up: back a race", &RaceCharts::Up, 2, second},
        {"Up: back to the newest race", &RaceCharts::Up, 1, newest},
    };
    // Each step must hand over exactly one screen. That includes Down on the oldest race, which
    // draws the same chart again.
    size_t handOvers = 0;
    for (const Step& s : steps) {
        (charts.*s.key)();
        EXPECT_EQ(list.index, s.index) << s.what;
        EXPECT_EQ(list.keys[0], s.shown) << s.what;
        EXPECT_EQ(list.records[0], StarterRecord(s.shown)) << s.what;
        EXPECT_FALSE(list.horseHistoryMode) << s.what;
        ASSERT_EQ(glass.handOvers.size(), ++handOvers) << s.what;
        EXPECT_TRUE(glass.handOvers.back().replaced) << s.what;
        EXPECT_EQ(glass.handOvers.back().colours, kRaceChartColours) << s.what;
        // The recorded rows count from 0, so rows[1] is page row 2, where the 15-character date
        // starts in column 9.
        EXPECT_EQ(glass.handOvers.back().rows[1].substr(8, 15), LongDateText(DayOfKey(s.shown)))
            << s.what;
    }
    // Up looks at the index before it moves: from 2 it draws race 1, and only a further Up would
    // look up the horse.
    EXPECT_TRUE(glass.lookUps.empty());
}

TEST_F(RaceChartsTest, UpFromTheNewestRaceShowsTheHorseOfTheList) {
    Open();
    // After a walk through the history list the horse shown is not the
    // history's first entry; the race list knows whose races it holds.
    ShowHorse(4);
    charts.Down();
    ASSERT_EQ(list.index, 1);
    charts.Up();
    // Up from index 1 asks GLASS to look up the name and draws nothing itself, so the one screen
    // handed over is still that of Down.
    EXPECT_EQ(glass.lookUps, std::vector<std::string>{"DUSTY ROAD"});
    EXPECT_TRUE(list.horseHistoryMode);
    EXPECT_EQ(glass.handOvers.size(), 1u);
}

TEST_F(RaceChartsTest, KeysThatFindNoChartDoNothing) {
    Open();
    // Show horse's slot 0 for horse number 0x42, whose stored bytes read as
    // 2 March 2020, with its horse record number 2, a record of the chart
    // file too.
    const auto noRaces = [this] {
        // Cleared first, because clearing afterwards would wipe the values set here.
        list.ClearRaces();
        list.keys[0] = ReadBE32(std::array<uint8_t, 4>{0x42, 0, 0, 0}.data());
        list.records[0] = 2;
        list.horseName = "EMPTY STALL";
        list.horseHistoryMode = true;
    };
    // Guards the premise: the number does read as a day on which charts exist, so the date check
    // can't be what turns slot 0 away.
    ASSERT_EQ(DayOfKey(ReadBE32(std::array<uint8_t, 4>{0x42, 0, 0, 0}.data())), kDay1);
    // Returns a preparation for later, with key and record captured by value so that they outlive
    // this call.
    const auto oneRace = [this](ChartKey key, int32_t record) {
        return [this, key, record] {
            list.ClearRaces();
            list.keys[1] = key;
            list.records[1] = record;
            list.count = 1;
            list.horseName = "ARCTIC WREN";
        };
    };
    // A chart on the screen, then a lookup whose picker was cancelled.
    const auto cancelledPicker = [this] {
        // Two charts are drawn before the clearing, so slot 0 and the index have held real values
        // that the keys must no longer act on.
        ShowHorse(1);
        charts.Down();
        charts.Down();
        ASSERT_EQ(list.index, 2);
        list.ClearRaces();
    };
    // A real starter record, so that in the cases using it the key alone is the reason for
    // refusing.
    const int32_t aRecord = StarterRecord(KeyOf(kDay1, kAqueduct, 1, 1));
    using Key = std::function<void(RaceCharts&)>;
    // Wrapped as functions and not kept as method pointers, so that the check of ShowRaceChart's
    // return value fits the same table.
    const Key down = &RaceCharts::Down;
    const Key up = &RaceCharts::Up;
    const Key left = &RaceCharts::PreviousRaceOfCard;
    const Key right = &RaceCharts::NextRaceOfCard;
    const Key show = [](RaceCharts& c) { EXPECT_FALSE(c.ShowRaceChart()); };
    struct Case {
        const char* what;
        std::function<void()> prepare;
        Key key;
        int16_t index;  // afterwards
    };
    // Down moves the index even when the chart it reaches is refused, hence the 1 in those rows.
    // With no races in the list it returns at once and the index stays 0.
    const Case cases[] = {
        {"Down on a horse without races", noRaces, down, 0},
        {"Up on a horse without races", noRaces, up, 0},
        {"Left on a horse without races", noRaces, left, 0},
        {"Right on a horse without races", noRaces, right, 0},
        {"show race chart of slot 0 holding a horse number", noRaces, show, 0},
        {"Up right after the past performances", [this] { ShowHorse(1); }, up, 0},
        {"Down onto a race after today", oneRace(KeyOf(kToday + 1, kAqueduct, 1, 1), aRecord), down,
         1},
        {"Down onto a race before the first chart day",
         oneRace(KeyOf(kDay0 - 1, kAqueduct, 1, 1), aRecord), down, 1},
        {"Down onto an empty slot", oneRace(kNoRace, aRecord), down, 1},
        {"Down after a cancelled picker", cancelledPicker, down, 0},
        {"Up after a cancelled picker", cancelledPicker, up, 0},
        {"Left after a cancelled picker", cancelledPicker, left, 0},
        {"Right after a cancelled picker", cancelledPicker, right, 0},
    };
    for (const Case& c : cases) {
        // Only the list starts afresh; screen and recorder carry over from case to case, so their
        // state is compared with what it was just before the key.
        list = RaceList{};
        c.prepare();
        // Taken after the preparation, which may itself have drawn charts.
        const RaceList before = list;
        const auto rows = ScreenRows();
        const size_t handOvers = glass.handOvers.size();
        const size_t colourChanges = glass.colourChanges.size();
        c.key(charts);
        EXPECT_EQ(glass.handOvers.size(), handOvers) << c.what;
        EXPECT_EQ(glass.colourChanges.size(), colourChanges) << c.what;
        EXPECT_TRUE(glass.lookUps.empty()) << c.what;
        EXPECT_EQ(ScreenRows(), rows) << c.what;
        // Compared with the table and not with the copy, since a refused Down still moves it.
        EXPECT_EQ(list.index, c.index) << c.what;
        EXPECT_EQ(list.keys, before.keys) << c.what;
        EXPECT_EQ(list.records, before.records) << c.what;
        EXPECT_EQ(list.currentChartDrawn, before.currentChartDrawn) << c.what;
        EXPECT_EQ(list.horseHistoryMode, before.horseHistoryMode) << c.what;
    }
}

TEST_F(RaceChartsTest, LeftAndRightWalkTheCard) {
    Open();
    const ChartKey firstOfFile = KeyOf(kDay0, kAqueduct, 1, 1);
    const ChartKey aqu1 = KeyOf(kDay1, kAqueduct, 1, 1);
    const ChartKey aqu2 = KeyOf(kDay1, kAqueduct, 2, 1);
    const ChartKey aqu4 = KeyOf(kDay1, kAqueduct, 4, 1);
    const ChartKey bel1 = KeyOf(kDay1, kBelmont, 1, 1);
    const ChartKey lastOfFile = KeyOf(kDay2, kBelmont, 4, 1);
    using Key = void (RaceCharts::*)();
    const Key left = &RaceCharts::PreviousRaceOfCard;
    const Key right = &RaceCharts::NextRaceOfCard;
    struct Case {
        const char* what;
        ChartKey from;
        Key key;
        ChartKey to;  // kNoRace: nothing happens
    };
    // With race 2's header at record h, its three starters and trailer end at h + 4. Right expects
    // a winner at h + 6, but race 3 has only a header at h + 5 and a trailer at h + 6, so nothing
    // is drawn. Left from race 4 meets the same block: two records before its header lies race 3's
    // header, not a last starter. Right on the file's last race computes a record past the end.
    const Case cases[] = {
        {"Left: the race before on the card", aqu2, left, aqu1},
        {"Right: the race after on the card", aqu1, right, aqu2},
        {"Left on the first race of a card: another date before it", aqu1, left, kNoRace},
        {"Left on the first race of a card: another track before it", bel1, left, kNoRace},
        {"Right on the last race of a card: another track after it", aqu4, right, kNoRace},
        {"Right onto a race without starters", aqu2, right, kNoRace},
        {"Left onto a race without starters", aqu4, left, kNoRace},
        {"Left on the first race of the file", firstOfFile, left, kNoRace},
        {"Right on the first race of the file: another date after it", firstOfFile, right, kNoRace},
        {"Right on the last race of the file", lastOfFile, right, kNoRace},
        {"Left on the last race of the file: another date before it", lastOfFile, left, kNoRace},
    };
    for (const Case& c : cases) {
        ShowChartOf(c.from);
        const size_t handOvers = glass.handOvers.size();
        const auto rows = ScreenRows();
        // Walking the card changes slot 0 only; the index must stay whether or not a chart is
        // drawn.
        const int16_t index = list.index;
        (charts.*c.key)();
        EXPECT_EQ(list.index, index) << c.what;
        if (c.to == kNoRace) {
            EXPECT_EQ(glass.handOvers.size(), handOvers) << c.what;
            EXPECT_EQ(ScreenRows(), rows) << c.what;
            EXPECT_EQ(list.keys[0], c.from) << c.what;
            continue;
        }
        // Stops the test here on a mismatch, as the lines below read the latest recorded screen.
        ASSERT_EQ(glass.handOvers.size(), handOvers + 1) << c.what;
        EXPECT_TRUE(glass.handOvers.back().replaced) << c.what;
        EXPECT_EQ(list.keys[0], c.to) << c.what;
        EXPECT_EQ(list.records[0], StarterRecord(c.to)) << c.what;
        // The race number is right-aligned in two columns, so a blank is put before its single
        // digit.
        EXPECT_EQ(glass.handOvers.back().rows[3].substr(8, 2),
                  std::to_string(SplitRaceKey(RaceKeyOfKey(c.to)).race).insert(0, 1, ' '))
            << c.what;
    }
}

TEST_F(RaceChartsTest, AChosenRaceIsDrawnAndWalkedFrom) {
    Open();
    ShowHorse(3);
    // As the chart browser hands a race over: its winner.
    const ChartKey aqu2 = KeyOf(kDay1, kAqueduct, 2, 1);
    EXPECT_TRUE(charts.ShowChosenRace(aqu2, StarterRecord(aqu2)));
    ASSERT_EQ(glass.handOvers.size(), 1u);
    EXPECT_EQ(glass.handOvers[0].rows[3].substr(8, 2), " 2");
    EXPECT_TRUE(list.currentChartDrawn);
    EXPECT_EQ(list.keys[0], aqu2);
    EXPECT_EQ(list.records[0], StarterRecord(aqu2));
    EXPECT_FALSE(list.horseHistoryMode);
    // The lookup left the index at 0, and a race chosen elsewhere fills slot 0 without taking a
    // place in the horse's list.
    EXPECT_EQ(list.index, 0);
    charts.PreviousRaceOfCard();
    EXPECT_EQ(list.keys[0], KeyOf(kDay1, kAqueduct, 1, 1));
}

TEST_F(RaceChartsTest, DownAfterACardWalkGoesOnWithTheHorsesRaces) {
    Open();
    ShowHorse(1);
    charts.Down();
    charts.Down();
    // The key in slot 0 is that of the horse in second place, not the winner's. Left must use that
    // position to get back to the race's header.
    ASSERT_EQ(list.keys[0], KeyOf(kDay1, kAqueduct, 2, 2));
    charts.PreviousRaceOfCard();
    ASSERT_EQ(list.keys[0], KeyOf(kDay1, kAqueduct, 1, 1));
    // The card walk replaced slot 0 but not the index, so the next Down goes to slot 3, the
    // horse's oldest race.
    EXPECT_EQ(list.index, 2);
    charts.Down();
    EXPECT_EQ(list.index, 3);
    EXPECT_EQ(list.keys[0], KeyOf(kDay0, kAqueduct, 1, 1));
}

TEST_F(RaceChartsTest, AReadThatFailsHalfWayChangesNothing) {
    dbwriter::DatabaseDescription db = Cards();
    // The files are written here and not through Open, because the patch has to come after the
    // writing and before the database is started. The offset 4 * 4 is the entry of horse 4, at
    // four bytes an entry.
    dbwriter::WriteDatabase(folder.path(), db);
    // DUSTY ROAD's map entry leads past the horse index: the chart of
    // 2 March, Aqueduct race 2 fails at its third starter.
    dbwriter::PatchFile(folder.path() + "HORSE.MAP", 4 * 4, {0x40, 0x42, 0x0F, 0x00});
    StartDatabase(database, folder.path(), kToday);
    ShowHorse(1);
    // The newest race doesn't include the damaged horse, so this chart is drawn and gives the
    // state that must survive.
    charts.Down();
    ASSERT_EQ(list.index, 1);
    const RaceList before = list;
    const auto rows = ScreenRows();
    // Two starters are already drawn when the third can't be read, but on a page kept aside. The
    // exception also leaves Down before it sets the index, which unlike after a refused chart
    // stays at 1.
    EXPECT_THROW(charts.Down(), IoError);
    EXPECT_EQ(list.index, 1);
    EXPECT_EQ(list.keys, before.keys);
    EXPECT_EQ(list.records, before.records);
    EXPECT_EQ(ScreenRows(), rows);
    // The one screen is from the first Down; the failed chart never reached GLASS.
    EXPECT_EQ(glass.handOvers.size(), 1u);
}

}  // namespace
}  // namespace racelens::workstation
