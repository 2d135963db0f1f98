/*
 * Runs ShowHorse against a small database written afresh for each test, with real screen, race
 * list, current horse and history objects and a scripted picker. Each test sets some state, calls
 * Show, and checks what changed and what stayed, for the ways a lookup can end: found, empty name,
 * picked, cancelled, or failed while reading. Open has to come before the first Show, because the
 * fixture does not open the database by itself.
 */
#include "core/past_performances.h"

#include <gtest/gtest.h>

#include <deque>

#include "byte_order.h"
#include "charts.h"
#include "temp_folder.h"
#include "testing/test_database.h"
#include "writer.h"

namespace racelens::workstation {
namespace {

using testing::Day;

const uint16_t kToday = Day(2020, 3, 20);

// Stands in for the picker window: gives its answers in turn, nothing once
// they run out.
class FakePicker : public HorseNamePicker {
  public:
    std::deque<std::optional<std::string>> answers;
    std::vector<int64_t> shownAt;
    std::optional<std::string> ChooseHorse(int64_t nearest) override {
        // Recorded before the answers are looked at, so a cancelled call counts as well.
        shownAt.push_back(nearest);
        if (answers.empty()) return std::nullopt;
        std::optional<std::string> answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

class PastPerformancesTest : public ::testing::Test {
  protected:
    // The damage runs between writing and opening, so the database meets the altered files from
    // the start. An empty function counts as false and leaves them whole.
    void Open(const std::function<void(const std::string& folder)>& damage = {}) {
        dbwriter::WriteDatabase(folder.path(), testing::SmallDatabase());
        if (damage) damage(folder.path());
        StartDatabase(database, folder.path(), kToday);
    }
    void TearDown() override { database.Close(); }
    void Show(const std::string& name, int mode = 0) { view.ShowHorse({name, mode}); }
    static std::string Padded(const std::string& name) {
        // The name must not exceed 24 characters: the subtraction is unsigned and would wrap to a
        // huge length.
        return name + std::string(24 - name.size(), ' ');
    }

    racelens::testing::TempFolder folder;
    RacingDatabase database;
    TextScreen screen;
    RaceList races;
    CurrentHorse current;
    HistoryList history;
    FakePicker picker;
    // Holds references to the members above. Members are destroyed from the bottom up, so the view
    // goes before the objects it refers to, and the folder goes last.
    PastPerformances view{{database, screen, races, current, history, picker}};
};

TEST_F(PastPerformancesTest, AFoundHorseIsDrawnAndHandedOn) {
    Open();
    // These three start out different from what is expected afterwards, so the checks cannot pass
    // on values that were simply left alone.
    races.horseHistoryMode = false;
    races.currentChartDrawn = true;
    races.index = 3;
    Show("ARCTIC WREN");
    // Rows 1 and 2 blank, the header in row 3.
    EXPECT_EQ(screen.Row(1), std::string(80, ' '));
    EXPECT_EQ(screen.Row(3).substr(1, 2), " 4");  // 4 days since 16 March
    // Offsets here count from 0, so 7 is column 8, where the age of a four-year-old begins.
    EXPECT_EQ(screen.Row(3).substr(7, 14), " 4+ARCTIC WREN");
    EXPECT_EQ(screen.printTitle(), Padded("ARCTIC WREN"));
    EXPECT_TRUE(picker.shownAt.empty());

    Record32 horse;
    const int32_t record = database.horses.FindHorse(Padded("ARCTIC WREN"), horse);
    EXPECT_EQ(races.keys[0], ReadBE32(&horse[16]));  // the horse number's bytes as stored
    EXPECT_EQ(races.records[0], record);
    EXPECT_EQ(races.count, 4);
    // The newest race takes slot 1 and the oldest slot 4; the slot after it must be empty.
    EXPECT_EQ(DayOfKey(races.keys[1]), Day(2020, 3, 16));
    EXPECT_EQ(DayOfKey(races.keys[4]), Day(2020, 3, 2));
    EXPECT_EQ(races.keys[5], kNoRace);
    EXPECT_EQ(races.index, 0);
    EXPECT_TRUE(races.horseHistoryMode);
    EXPECT_FALSE(races.currentChartDrawn);  // slot 0 holds the horse number now
    EXPECT_EQ(races.horseName, "ARCTIC WREN");
    EXPECT_EQ(current.horseNumber, 1u);
    EXPECT_EQ(current.trainerNumber, 1);
    EXPECT_EQ(current.jockeyNumber, 1);
    EXPECT_EQ(history.Entry(0), "ARCTIC WREN");
}

TEST_F(PastPerformancesTest, AnEmptyNameClearsTheScreenAndChangesNothingElse) {
    Open();
    // The title, the old row and the count show the difference: the row has to vanish while the
    // other two survive.
    screen.SetPrintTitle("EARLIER");
    screen.SetRow(3, "OLD PAGE");
    races.count = 2;
    Show("");
    for (int r = 1; r <= 25; ++r)
        EXPECT_EQ(screen.Row(r), std::string(80, ' ')) << "row " << r;
    EXPECT_EQ(screen.printTitle(), "EARLIER");
    EXPECT_EQ(races.count, 2);
    EXPECT_EQ(history.Entry(0), kEmptyHistoryEntry);
    EXPECT_TRUE(picker.shownAt.empty());
}

TEST_F(PastPerformancesTest, AHandedOverHorseIsShownInsteadOfTheTypedName) {
    Open();
    current.HandOverForNextLookup("COPPER KETTLE");
    Show("ARCTIC WREN");
    // The hand-over serves one lookup, so the next typed name is not overridden by it.
    EXPECT_FALSE(current.NameHandedOver());
    EXPECT_EQ(races.horseName, "COPPER KETTLE");
    EXPECT_EQ(history.Entry(0), "COPPER KETTLE");
    EXPECT_EQ(current.horseNumber, 3u);
}

TEST_F(PastPerformancesTest, ANearMissShowsThePickedHorseUnderItsBareName) {
    Open();
    // Puts the name into the history first, so that the later pick can show it is not entered
    // twice.
    Show("BRASS LANTERN");
    picker.answers = {std::string("BRASS LANTERN")};
    Show("BRASS LANTERX");
    ASSERT_EQ(picker.shownAt.size(), 1u);
    // The picker gets the place as a positive number, although the lookup reports a miss as zero
    // or less.
    EXPECT_GE(picker.shownAt[0], 1);
    EXPECT_EQ(screen.Row(3).substr(8, 13), "BRASS LANTERN");
    EXPECT_EQ(races.horseName, "BRASS LANTERN");
    // Typed, then picked: one entry.
    EXPECT_EQ(history.Entry(0), "BRASS LANTERN");
    EXPECT_EQ(history.Entry(1), kEmptyHistoryEntry);
}

TEST_F(PastPerformancesTest, APickedNameThatMissesAgainOpensThePickerAgain) {
    Open();
    // The first answer is itself a miss, so the loop has to look it up and ask again; both answers
    // are used up.
    picker.answers = {std::string("NO SUCH"), std::string("COPPER KETTLE")};
    Show("ZEBRA");
    EXPECT_EQ(picker.shownAt.size(), 2u);
    EXPECT_EQ(races.horseName, "COPPER KETTLE");
}

TEST_F(PastPerformancesTest, CancellingThePickerLeavesABlankScreen) {
    Open();
    Show("ARCTIC WREN");
    // As Down twice would leave them: the second race's chart shown.
    races.index = 2;
    races.keys[0] = races.keys[2];
    races.records[0] = races.records[2];
    races.currentChartDrawn = true;
    races.horseHistoryMode = false;
    const std::string title = screen.printTitle();
    Show("ARCTIC WRENX");  // nothing in the answers: cancelled
    EXPECT_EQ(picker.shownAt.size(), 1u);
    for (int r = 1; r <= 25; ++r)
        EXPECT_EQ(screen.Row(r), std::string(80, ' ')) << "row " << r;
    EXPECT_EQ(screen.printTitle(), title);
    for (int i = 0; i < RaceList::kSlots; ++i) {
        EXPECT_EQ(races.keys[static_cast<size_t>(i)], kNoRace) << "slot " << i;
        EXPECT_EQ(races.records[static_cast<size_t>(i)], 0) << "slot " << i;
    }
    // No race to walk to and no chart to walk from.
    EXPECT_EQ(races.count, 0);
    EXPECT_EQ(races.index, 0);
    EXPECT_FALSE(races.currentChartDrawn);
    // The mistyped name is not recorded; the earlier horse remains the sole entry.
    EXPECT_EQ(history.Entry(0), "ARCTIC WREN");
    EXPECT_EQ(history.Entry(1), kEmptyHistoryEntry);
}

TEST_F(PastPerformancesTest, HistoryRecordingAndTheWalk) {
    Open();
    for (const char* name : {"ARCTIC WREN", "BRASS LANTERN", "COPPER KETTLE"})
        Show(name);
    EXPECT_EQ(history.Entry(0), "COPPER KETTLE");
    EXPECT_EQ(history.Entry(2), "ARCTIC WREN");
    // Showing a listed name again moves it to the front instead of adding a copy, so COPPER KETTLE
    // drops to entry 1.
    Show("ARCTIC WREN");
    EXPECT_EQ(history.Entry(0), "ARCTIC WREN");
    EXPECT_EQ(history.Entry(1), "COPPER KETTLE");

    // Walking: the list and the walk index stay as they are.
    history.WalkForward();
    history.WalkForward();
    // Two steps lead to entry 2, BRASS LANTERN, so this lookup shows the name the walk stands on.
    // It must not move to the front, or the next step would start from a changed list.
    Show("BRASS LANTERN");
    EXPECT_EQ(history.walkIndex(), 2);
    EXPECT_EQ(history.Entry(0), "ARCTIC WREN");
    EXPECT_EQ(races.horseName, "BRASS LANTERN");
}

TEST_F(PastPerformancesTest, AReadThatFailsHalfWayChangesNothing) {
    // The oldest race's map entry leads past the end of CHART.IDX.
    Open([](const std::string& data) {
        // Overwrites four bytes at offset 12 with record number 100000. As it is the oldest race
        // that breaks, newer ones can be read before the error comes. The file name is appended
        // directly, so the folder path has to end in a separator.
        uint8_t record[4];
        WriteLE32(record, 100000);
        dbwriter::PatchFile(data + "CHART.MAP", 8 + 4, {record, record + 4});
    });
    screen.Clear();
    screen.WriteAt(1, 1, "BEFORE");
    screen.SetPrintTitle("EARLIER");
    races.count = 2;
    races.horseHistoryMode = false;
    current.horseNumber = 77;
    EXPECT_THROW(Show("ARCTIC WREN"), IoError);
    EXPECT_EQ(screen.Row(1).substr(0, 6), "BEFORE");
    // The header would stand in this row, so a blank one shows that no part of the unfinished page
    // reached the screen.
    EXPECT_EQ(screen.Row(3), std::string(80, ' '));
    EXPECT_EQ(screen.printTitle(), "EARLIER");
    EXPECT_EQ(races.count, 2);
    EXPECT_FALSE(races.horseHistoryMode);
    EXPECT_EQ(current.horseNumber, 77u);
    EXPECT_EQ(history.Entry(0), kEmptyHistoryEntry);
}

}  // namespace
}  // namespace racelens::workstation
