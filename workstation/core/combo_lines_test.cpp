/*
 * Checks the browser's lines against small databases written to a temporary folder. Each test
 * describes horses, people and races, has Open write and start them, and then compares the table
 * that BuildComboTable returns. The shared stable covers the odd cases of a line's text and
 * fields, while longer lists test the selected row and that no line is lost. Ages depend on the
 * day that Open passes as today, 20 March 2020.
 */
#include "core/combo_lines.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "charts.h"
#include "core/racing_database.h"
#include "temp_folder.h"
#include "testing/test_database.h"
#include "utilities.h"
#include "writer.h"

namespace racelens::workstation {
namespace {

using testing::Day;

// A key made with position 0 can have the position added with a bitwise or, as Stable does: the
// key for Aqueduct's fifth race | 3 equals KeyOf with position 3.
ChartKey KeyOf(uint16_t day, uint16_t track, uint16_t race, uint16_t position) {
    return MakeChartKey(day, track, race, position);
}

// What the 16 columns of the other person show for a number without a person. These characters are
// not blanks, so the expected texts must contain them.
const std::string kHouses(16, '\x7F');

// A name of its own for every number below 26 * 26 * 26.
std::string NumberedName(uint32_t n) {
    std::string letters;
    // Takes base-26 digits from the lowest up and puts each in front: 101 is 3 * 26 + 23, which
    // gives "HORSE ADX".
    for (int i = 0; i < 3; ++i, n /= 26)
        letters.insert(letters.begin(), static_cast<char>('A' + n % 26));
    return "HORSE " + letters;
}

class ComboLinesTest : public ::testing::Test {
  protected:
    // Has to be called before a test uses database, and the description must be complete by then,
    // since the files are written before the database starts.
    void Open(const dbwriter::DatabaseDescription& db) {
        dbwriter::WriteDatabase(folder.path(), db);
        StartDatabase(database, folder.path(), Day(2020, 3, 20));
    }

    // Members are destroyed in reverse order, so database goes first and folder after it.
    racelens::testing::TempFolder folder;
    RacingDatabase database;
};

// ASHBY THOMAS trains horses 1 to 6; his list also names a horse number
// without a horse, one past the horse map and two beyond any horse number.
dbwriter::DatabaseDescription Stable() {
    dbwriter::DatabaseDescription db;
    const ChartKey aqueduct5 = KeyOf(Day(2020, 3, 2), 2, 5, 0);
    const ChartKey tryon1 = KeyOf(Day(2020, 3, 16), 121, 1, 0);
    // In the fifth value 0x80 sets the sex mark and the rest counts years from 1980: 37 is 2017,
    // age 3 in 2020, and 50 is 2030, which is not yet reached.
    db.horses = {
        {"ARCTIC WREN", 1, 1, 1, 0x80 | 37, aqueduct5 | 3},
        {"BRASS LANTERN GLOWINGS", 2, 1, 2, 35, KeyOf(Day(2020, 3, 9), 5, 10, 12)},
        {"COPPER KETTLE", 3, 1, 0, 37, kNoRace},
        {"DUSTY ROAD", 4, 1, 9, 28, tryon1 | 1},
        {"EMBER GLOW", 5, 1, 300, 0x80 | 50, tryon1},
        {"FALLOW DEER", 6, 1, 0x4001, 0x80 | 38, aqueduct5 | 2},
        {"GOLDEN HOUR", 8, 2, 2, 36},
    };
    // Ten numbers, of which four lead to no horse, so the list must give six lines.
    db.trainers = {{"ASHBY THOMAS", 1, false,
                    std::vector<uint32_t>{1, 2, 7, 3, 99999, 4, 5, 6, 0x80000, 0xFFFFFFFB}},
                   {"BELL MARGARET", 2}};
    db.jockeys = {{"CROSS DANIEL", 1}, {"DUNN ELLEN", 2}, {"EVANS FRANK", 12}};
    dbwriter::RaceDescription race;
    race.day = Day(2020, 3, 2);
    race.track = 2;
    race.race = 5;
    race.distance = 1760;
    // The value is 9, with the turf bit set; the line must keep the byte whole and not just its
    // surface bits.
    race.surface = 1 | 2 << 2;
    // The order of finish agrees with the horses' last-race keys: horse 6 is second and horse 1
    // third.
    race.starters = {{8, 2, 2}, {6, 1, 1}, {1, 1, 1}};
    db.races = {race};
    return db;
}

TEST_F(ComboLinesTest, OneLinePerHorseOfTheList) {
    Open(Stable());
    const ComboTable table = BuildComboTable(database, PersonKind::kTrainer, 1, 0);
    struct Line {
        const char* what;
        uint32_t horse;
        std::string name;
        std::string text;
    };
    const Line lines[] = {
        {"three-year-old colt, one-digit position", 1, "ARCTIC WREN",
         " 3+ ARCTIC WREN           cross daniel      02Mar20- 5Aqu  3"},
        {"22-character name cut to 20, two-digit position", 2, "BRASS LANTERN GLOWINGS",
         " 5^ BRASS LANTERN GLOWIN  dunn ellen        09Mar20-10Bel 12"},
        {"jockey 0, no last race", 3, "COPPER KETTLE",
         " 3^ COPPER KETTLE         " + kHouses + "         -        "},
        {"two-digit age, jockey without a record", 4, "DUSTY ROAD",
         "12^ DUSTY ROAD            " + kHouses + "  16Mar20- 1Try  1"},
        {"foaled after this year, jockey past the map, position 0", 5, "EMBER GLOW",
         "**+ EMBER GLOW            " + kHouses + "  16Mar20- 1Try  0"},
        {"jockey number with bit 14 set", 6, "FALLOW DEER",
         " 2+ FALLOW DEER           cross daniel      02Mar20- 5Aqu  2"},
    };
    // Stops the test on a wrong count, since the loop indexes table.lines by the expected rows.
    ASSERT_EQ(table.lines.size(), std::size(lines));
    for (size_t i = 0; i < std::size(lines); ++i) {
        const Line& l = lines[i];
        const ComboLine& got = table.lines[i];
        EXPECT_EQ(got.text, l.text) << l.what;
        EXPECT_EQ(got.horseName, l.name) << l.what;
        EXPECT_EQ(got.horseNumber, l.horse) << l.what;
    }
}

TEST_F(ComboLinesTest, LinesKeepWhatTheyWereMadeOf) {
    Open(Stable());
    const ComboTable table = BuildComboTable(database, PersonKind::kTrainer, 1, 0);
    ASSERT_EQ(table.lines.size(), 6u);
    const ComboLine& arctic = table.lines[0];
    EXPECT_EQ(arctic.age, 3);
    EXPECT_TRUE(arctic.sexMark);
    EXPECT_EQ(arctic.otherPerson, 1);
    // The position is part of the stored key, so the race's key alone would not be equal.
    EXPECT_EQ(arctic.lastRace, KeyOf(Day(2020, 3, 2), 2, 5, 3));
    EXPECT_TRUE(arctic.lastRaceOnFile);
    EXPECT_EQ(arctic.lastRaceDistance, 1760);
    EXPECT_EQ(arctic.lastRaceSurface, 1 | 2 << 2);

    const ComboLine& brass = table.lines[1];
    EXPECT_FALSE(brass.sexMark);
    EXPECT_FALSE(brass.lastRaceOnFile);  // no such race in the chart files
    EXPECT_EQ(table.lines[2].lastRace, kNoRace);
    EXPECT_FALSE(table.lines[2].lastRaceOnFile);
    EXPECT_EQ(table.lines[4].age, 246);        // 2020 - 2030, modulo 256
    EXPECT_EQ(table.lines[5].otherPerson, 1);  // bit 14 of the jockey number dropped
}

TEST_F(ComboLinesTest, AJockeysListShowsTheTrainers) {
    Open(Stable());
    // Jockey numbers keep bits 0 to 13: 0x4002 is DUNN ELLEN.
    const ComboTable table = BuildComboTable(database, PersonKind::kJockey, 0x4002, 0);
    // Horses 2 and 8 are the ones whose records name jockey 2, although DUNN ELLEN is described
    // without a list of her own.
    ASSERT_EQ(table.lines.size(), 2u);
    // Index 4 is column 5: 20 characters of name and the two blanks before the person, who starts
    // at index 26.
    EXPECT_EQ(table.lines[0].text.substr(4, 22), "BRASS LANTERN GLOWIN  ");
    EXPECT_EQ(table.lines[0].text.substr(26, 16), "ashby thomas    ");
    EXPECT_EQ(table.lines[1].text.substr(26, 16), "bell margaret   ");
    EXPECT_EQ(table.lines[1].otherPerson, 2);
}

TEST_F(ComboLinesTest, TheSelectedLine) {
    dbwriter::DatabaseDescription db = Stable();
    // BELL MARGARET: sixty horses, numbers 101 to 160.
    std::vector<uint32_t> sixty;
    for (uint32_t n = 101; n <= 160; ++n) {
        db.horses.push_back({NumberedName(n), n, 2, 1, 36});
        sixty.push_back(n);
    }
    // This replaces BELL MARGARET's list, so horse 101 is row 0 and horse 150 row 49.
    db.trainers[1].horses = sixty;
    // An explicitly empty list, to get a table without lines.
    db.trainers.push_back({"CARTER JOAN", 3, false, std::vector<uint32_t>{}});
    Open(db);
    struct Case {
        const char* what;
        uint16_t trainer;
        uint32_t followed;
        int selected;
    };
    // Horse 7 is in trainer 1's list but has no record, so it gets no line and the middle of six,
    // row 3, is selected.
    const Case cases[] = {
        {"the followed horse's line", 1, 6, 5},
        {"the followed horse left out of the list: the middle line", 1, 7, 3},
        {"a horse of another list: the middle line", 1, 8, 3},
        {"the middle of sixty lines is past line 23", 2, 1, 23},
        {"the followed horse late in a long list", 2, 150, 49},
        {"an empty list selects nothing", 3, 1, -1},
    };
    for (const Case& c : cases) {
        const ComboTable table =
            BuildComboTable(database, PersonKind::kTrainer, c.trainer, c.followed);
        EXPECT_EQ(table.selectedRow, c.selected) << c.what;
    }
}

TEST_F(ComboLinesTest, ALongListIsListedWhole) {
    dbwriter::DatabaseDescription db;
    db.trainers = {{"ASHBY THOMAS", 1}};
    db.jockeys = {{"CROSS DANIEL", 1}};
    for (uint32_t n = 1; n <= 300; ++n)
        db.horses.push_back({NumberedName(n), n, 1, 1, 36});
    dbwriter::RaceDescription race;
    race.day = Day(2020, 3, 2);
    race.starters = {{1, 1, 1}};
    db.races = {race};
    Open(db);
    const ComboTable table = BuildComboTable(database, PersonKind::kTrainer, 1, 0);
    ASSERT_EQ(table.lines.size(), 300u);
    // Row 299 holds horse 300 only if no line was dropped and the list's order was kept.
    EXPECT_EQ(table.lines[299].horseNumber, 300u);
}

}  // namespace
}  // namespace racelens::workstation
