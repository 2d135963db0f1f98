/*
 * Writes small databases to a temporary folder, opens them as the program would, draws charts from
 * them and compares the page text column by column. One large race puts a different edge case on
 * each starter row, and its description is cut down for the tests on field size. Two further tests
 * put one race per table row on a single card and find each again by its race number. Rows and
 * columns of the page count from 1, while substr counts from 0, so column 49 is offset 48.
 */
#include "core/race_chart_page.h"

#include <string>

#include <gtest/gtest.h>

#include "charts.h"
#include "core/racing_database.h"
#include "core/text_screen.h"
#include "temp_folder.h"
#include "testing/test_database.h"
#include "utilities.h"
#include "writer.h"

namespace racelens::workstation {
namespace {

using testing::Day;

constexpr uint16_t kAqueduct = 2;
constexpr uint16_t kBelmont = 5;

// The position is part of the key, so the same race has a different key for each starter; the
// tests ask for position 1, the winner.
ChartKey KeyOf(uint16_t day, uint16_t track, uint16_t race, uint16_t position) {
    return MakeChartKey(day, track, race, position);
}

std::string Blank() {
    return std::string(80, ' ');
}

class RaceChartPageTest : public ::testing::Test {
  protected:
    // The files must be written before the database is started on them. The last argument is the
    // day taken as today.
    void Open(const dbwriter::DatabaseDescription& db) {
        dbwriter::WriteDatabase(folder.path(), db);
        StartDatabase(database, folder.path(), Day(2020, 3, 20));
    }
    // The page of the race whose winner's chart key is key.
    TextScreen Page(ChartKey key) {
        Record32 winner;
        const int32_t record = database.charts.FindRace(key, 0, winner);
        // An expectation and not an assertion, because an assertion can't be used in a function
        // that returns a value.
        EXPECT_GE(record, 1);
        TextScreen page;
        DrawRaceChartPage(database, key, record, page);
        return page;
    }

    // Declared before the database, so that it is destroyed after it and the files outlast their
    // user.
    racelens::testing::TempFolder folder;
    RacingDatabase database;
};

// Sixteen starters, each showing one case on its row; the fifteenth and
// sixteenth are not shown.
dbwriter::DatabaseDescription SixteenStarters() {
    dbwriter::DatabaseDescription db;
    db.trainers = {{"ASHBY THOMAS", 1}, {"BELL MARGARET", 2}};
    db.jockeys = {{"CROSS DANIEL", 1}, {"DUNN ELLEN", 2}};
    // The empty ninth name only keeps the names in step with the horse numbers; that horse is
    // skipped below.
    const char* names[] = {
        "ARCTIC WREN", "BRASS LANTERN GLOWING", "COPPER KETTLE", "DUSTY ROAD", "EMBER GLOW",
        "FALLOW DEER", "GOLDEN HOUR",           "HARBOUR LIGHT", "",           "JUNIPER HILL",
        "KESTREL",     "LANTERN FISH",          "MILL POND",     "NORTH STAR", "OXBOW LAKE",
        "PINE MARTEN"};
    for (uint32_t n = 1; n <= 16; ++n) {
        if (n == 9) continue;  // no horse 9 on file
        // Year value 35 stands for 2015, so a horse left as it is here shows age 5 in the 2020
        // race, with the mark "^".
        db.horses.push_back({names[n - 1], n, 2, 1, 35});
    }
    // The 0x80 bit selects the "+" mark and the rest is the year of foaling counted from 1980.
    // Since horse 9 was skipped, the entries after index 7 lie one place earlier than their number
    // suggests: index 9 is horse 11.
    db.horses[0].yearAndSex = 0x80 | 36;  // foaled 2016
    db.horses[1].yearAndSex = 36;
    db.horses[2].yearAndSex = 0x80 | 37;
    db.horses[9].yearAndSex = 28;  // horse 11, foaled 2008

    dbwriter::RaceDescription race;
    race.day = Day(2020, 3, 2);
    race.track = kAqueduct;
    race.race = 5;
    race.distance = 1320;
    // The star replaces the "(T)" on the distance row, but the turf bit still chooses the
    // condition word.
    race.surface = 0x20 | 3 << 2 | 1;  // starred, soft, turf
    race.conditionOffset = 107;        // -13
    // Hundredths of a second: 7240 is 72.40 seconds, shown as 1:12.40.
    race.finalTime = 7240;
    race.raceFigures = {130, 255, 255};  // figure value 10
    race.classBlock = {1, 0, 100, 0};    // maiden, 25
    // The default starter that the lines below vary. Its margin of 4 * n is n wholes, and its
    // figure byte 140 together with the race's 130 shows 27, so a row that differs elsewhere still
    // has known values here. The fourth figure is the one the chart shows.
    for (uint32_t n = 1; n <= 16; ++n) {
        dbwriter::StarterDescription s;
        s.horse = n;
        s.trainer = 2;
        s.jockey = 1;
        s.margin = static_cast<uint8_t>(4 * n);
        s.figures = {255, 255, 255, 140};
        s.previousRace = kNoRace;
        race.starters.push_back(s);
    }
    auto& s = race.starters;
    // These three are replaced whole. The empty shown position leaves the starter's place in the
    // field to be shown, and the position in the previous race's key appears after the track, as
    // in "Aqu2". The winner's own margin is 0, so the 3.2 on its row can only come from the second
    // starter's 14.
    s[0] = {1, 1, 1, {}, 0, {255, 255, 255, 150}, KeyOf(Day(2020, 2, 10), kAqueduct, 3, 2)};
    // A two-digit race number and a two-digit position make the longest previous race text:
    // "01Mar20-10Bel12" fills all 15 columns.
    s[1] = {2, 2, 2, {}, 14, {255, 255, 255, 130}, KeyOf(Day(2020, 3, 1), kBelmont, 10, 12)};
    s[2] = {3, 1, 2, {}, 5, {255, 255, 255, 120}, kNoRace};
    // Positions 0 and 31 lie just outside the shown range on either side. Their margins differ, 8
    // for 2.0 and 9 for 2.1, to show that a hidden position doesn't hide the margin.
    s[3].shownPosition = 0;
    s[3].margin = 8;
    s[4].shownPosition = 31;
    s[4].margin = 9;
    // The first margin byte shown as a dash; starter 12 has 240, the last one shown as a number.
    s[5].margin = 241;
    s[6].margin = 19;
    s[6].figures[3] = 58;  // -62 with the race's 10: figure 7
    s[7].margin = 20;
    s[7].figures[3] = 250;  // no figure
    s[8].margin = 22;
    // Number 0 for both persons, where the row must show the filler characters and not a name.
    s[9].trainer = 0;
    s[9].jockey = 0;
    s[9].margin = 24;
    s[10].margin = 28;
    s[11].margin = 240;
    s[12].margin = 0;
    s[12].horse = 5000;  // past the horse map
    s[13].margin = 32;
    s[13].trainer = 300;  // past the trainer map
    db.races = {race};
    return db;
}

TEST_F(RaceChartPageTest, SixteenStartersRowByRow) {
    Open(SixteenStarters());
    const TextScreen page = Page(KeyOf(Day(2020, 3, 2), kAqueduct, 5, 1));

    const std::string line(80, '\xC4');
    // What the page shows for a person who can't be found, as wide as the person field.
    const std::string houses(14, '\x7F');
    struct Row {
        int row;
        const char* what;
        std::string text;
    };
    // Each text is the full 80 columns, so a field that moves, overruns or leaves something behind
    // fails even when its own characters are right. Row 11 shows the overlap: the 20-character
    // name ends in column 38, and the position written from column 37 takes its last two
    // characters.
    const Row rows[] = {
        {1, "blank", Blank()},
        {2, "date and race class",
         "  Date: Mon 02-Mar-2020        Race Conditions: M25                             "},
        {3, "track, distance and a starred surface",
         " Track: Aqueduct              Distance-Surface:  6.0f -*-                       "},
        {4, "race number, condition offset -13 and the turf row's word",
         " Race#:  5                     Track Condition:  3-soft                         "},
        {5, "final time",
         "                                    Final Time: 1:12.40                         "},
        {6, "blank", Blank()},
        {7, "rule", line},
        {8, "heading",
         "   last race      horse               finish  ##  trainer         jockey        "},
        {9, "rule", line},
        {10, "winner, with the second's margin echoed",
         "10Feb20- 3Aqu2  4+ARCTIC WREN         1+ 3.2  30  ashby thomas    cross daniel  "},
        {11, "second: a 20-character name under its position",
         "01Mar20-10Bel12 4^BRASS LANTERN GLOW  2- 3.2  25  bell margaret   dunn ellen    "},
        {12, "no previous race",
         "       -        3+COPPER KETTLE       3- 1.1  22  ashby thomas    dunn ellen    "},
        {13, "position 0",
         "       -        5^DUSTY ROAD           - 2.0  27  bell margaret   cross daniel  "},
        {14, "position 31",
         "       -        5^EMBER GLOW           - 2.1  27  bell margaret   cross daniel  "},
        {15, "margin byte 241",
         "       -        5^FALLOW DEER         6-  -   27  bell margaret   cross daniel  "},
        {16, "one-digit figure",
         "       -        5^GOLDEN HOUR         7- 4.3  07  bell margaret   cross daniel  "},
        {17, "figure byte 250: no figure",
         "       -        5^HARBOUR LIGHT       8- 5.0  --  bell margaret   cross daniel  "},
        {18, "horse number not on file",
         "       -                              9- 5.2  27  bell margaret   cross daniel  "},
        {19, "trainer and jockey 0",
         "       -        5^JUNIPER HILL       10- 6.0  27  " + houses + "  " + houses},
        {20, "two-digit age",
         "       -       12^KESTREL            11- 7.0  27  bell margaret   cross daniel  "},
        {21, "margin byte 240",
         "       -        5^LANTERN FISH       12-60.0  27  bell margaret   cross daniel  "},
        {22, "margin byte 0; a horse number past the horse map",
         "       -                             13- 0.0  27  bell margaret   cross daniel  "},
        {23, "fourteenth, the last shown; a trainer number past the trainer map",
         "       -        5^NORTH STAR         14- 8.0  27  " + houses + "  cross daniel  "},
        {24, "the count of a field of more than 14",
         "                                    (16)                                        "},
        {25, "blank", Blank()},
    };
    for (const Row& r : rows)
        EXPECT_EQ(page.Row(r.row), r.text) << "row " << r.row << ": " << r.what;
}

TEST_F(RaceChartPageTest, DistanceSurfaceAndCondition) {
    struct Case {
        const char* what;
        uint16_t distance;
        uint8_t surface;
        uint8_t offset;
        const char* distanceText;   // row 3 from column 49
        const char* conditionText;  // row 4 from column 49
    };
    // The surface byte holds the surface in its two lowest bits, the condition from bit 2 up and
    // the star in 0x20. The offset byte is centred on 120: 124 is +4, shown as " 1+", and 116 is
    // -4, shown as " 1-". Byte 255 would be +135, which as a signed byte becomes -121, and 121 / 4
    // gives the 30.
    const Case cases[] = {
        {"dirt, fast, no offset", 1320, 0, 120, " 6.0f    ", " 0+fast"},
        {"turf", 1760, 1, 124, " 8.0f (T)", " 1+firm"},
        {"inner track, sloppy", 1100, 2 | 2 << 2, 116, " 5.0f [i]", " 1-slop"},
        {"inner turf, soft", 2090, 3 | 3 << 2, 133, " 9.5f (t)", " 3+soft"},
        {"starred dirt keeps the dirt row", 1430, 0x20 | 1 << 2, 100, " 6.5f -*-", " 5-good"},
        {"largest offset down", 1320, 7 << 2, 0, " 6.0f    ", "30-wfst"},
        {"byte 255 wraps to an offset of -121", 1320, 1 | 5 << 2, 255, " 6.0f (T)", "30--5->"},
    };
    dbwriter::DatabaseDescription db;
    db.horses = {{"ARCTIC WREN", 1, 1, 1, 36}};
    db.trainers = {{"ASHBY THOMAS", 1}};
    db.jockeys = {{"CROSS DANIEL", 1}};
    uint16_t number = 1;
    for (const Case& c : cases) {
        dbwriter::RaceDescription race;
        race.day = Day(2020, 3, 2);
        race.track = kAqueduct;
        // The race number is the only part of the key that differs between the cases, so the loop
        // that checks them must count in the same order from 1.
        race.race = number++;
        race.distance = c.distance;
        race.surface = c.surface;
        race.conditionOffset = c.offset;
        race.starters = {{1, 1, 1}};
        db.races.push_back(race);
    }
    Open(db);
    number = 1;
    for (const Case& c : cases) {
        const TextScreen page = Page(KeyOf(Day(2020, 3, 2), kAqueduct, number++, 1));
        EXPECT_EQ(page.Row(3).substr(48, 9), c.distanceText) << c.what;
        EXPECT_EQ(page.Row(4).substr(48, 7), c.conditionText) << c.what;
    }
}

TEST_F(RaceChartPageTest, FiguresWithoutAValueShowDashes) {
    struct Case {
        const char* what;
        uint8_t raceByte;
        uint8_t starterByte;
        const char* text;  // columns 45 to 50
    };
    // A byte of 120 adds nothing, so the first row's 30 comes from the starter's 160 alone. 240 is
    // the last byte with a value and 241 the first without.
    const Case cases[] = {
        {"both bytes have a value", 120, 160, "  30  "},
        {"the highest byte with a value", 240, 240, "  60  "},
        {"a starter byte of 241", 120, 241, "  --  "},
        {"a race byte of 241", 241, 160, "  --  "},
        {"a race byte of 255 and a starter byte without value", 255, 255, "  --  "},
    };
    dbwriter::DatabaseDescription db;
    db.horses = {{"ARCTIC WREN", 1, 1, 1, 36}};
    db.trainers = {{"ASHBY THOMAS", 1}};
    db.jockeys = {{"CROSS DANIEL", 1}};
    uint16_t number = 1;
    for (const Case& c : cases) {
        dbwriter::RaceDescription race;
        race.day = Day(2020, 3, 2);
        race.track = kAqueduct;
        race.race = number++;
        // The figures not under test are 120, which has a value, so dashes can only come from the
        // byte being tested.
        race.raceFigures = {c.raceByte, 120, 120};
        race.starters = {{1, 1, 1}};
        race.starters[0].figures = {120, 120, 120, c.starterByte};
        db.races.push_back(race);
    }
    Open(db);
    number = 1;
    for (const Case& c : cases) {
        const TextScreen page = Page(KeyOf(Day(2020, 3, 2), kAqueduct, number++, 1));
        EXPECT_EQ(page.Row(10).substr(44, 6), c.text) << c.what;
    }
}

TEST_F(RaceChartPageTest, AFieldOfFourteenShowsNoCount) {
    dbwriter::DatabaseDescription db = SixteenStarters();
    // Exactly as many starters as the page has rows for: the last row is used and the count below
    // must stay away.
    db.races[0].starters.resize(14);
    Open(db);
    const TextScreen page = Page(KeyOf(Day(2020, 3, 2), kAqueduct, 5, 1));
    EXPECT_EQ(page.Row(23).substr(0, 21), "       -        5^NOR");
    EXPECT_EQ(page.Row(24), Blank());
}

TEST_F(RaceChartPageTest, AWinnerAloneEchoesNothing) {
    dbwriter::DatabaseDescription db = SixteenStarters();
    // With one starter the step that copies the second's margin is never reached, so the winner
    // keeps its dash and its own margin of 0.
    db.races[0].starters.resize(1);
    Open(db);
    const TextScreen page = Page(KeyOf(Day(2020, 3, 2), kAqueduct, 5, 1));
    EXPECT_EQ(page.Row(10).substr(36, 8), "  1- 0.0");
    EXPECT_EQ(page.Row(11), Blank());
}

}  // namespace
}  // namespace racelens::workstation
