/*
 * Checks the page that DrawPastPerformances draws against a small database written once for the
 * whole suite. Fixture describes horses and races by day, starter and raw bytes, with horses built
 * for particular edge cases, and Draw renders one horse's page as show horse would. The tests then
 * compare whole 80-column rows, or a span of columns, with texts built by Line and the box
 * constants. Rows and columns count from 1 and the header stands in row 3. Because spacer lines
 * depend on the days between races, changing a race date can move the rows that the cases for that
 * horse name.
 */
#include "core/past_performance_page.h"

#include <gtest/gtest.h>

#include <memory>

#include "charts.h"
#include "temp_folder.h"
#include "testing/test_database.h"
#include "utilities.h"
#include "writer.h"

namespace racelens::workstation {
namespace {

using dbwriter::HorseDescription;
using dbwriter::RaceDescription;
using dbwriter::StarterDescription;
using testing::Day;

// The database is opened with this day as today, so header days count back from it: the race of 20
// February gives the 29 in FOUR YEAR's header.
const uint16_t kToday = Day(2020, 3, 20);

// Horse numbers of the fixture.
enum : uint32_t {
    kFiveYear = 1,
    kTwoYear,
    kFourYear,
    kNeverRan,
    kLongLayoff,
    kManyRaces,
    kAltView,
    kLoneWinner,
    kNoFigures,
    // Takes the other places in a race, sometimes several in the same one. No test draws this
    // horse's page, so its own list of races does not matter.
    kFiller = 20,
};

// The figure goes into the last of the four figure bytes, the one plotted in mode 0; the other
// three stay at 120 and show up in mode 1. Margins count quarter lengths, so 9 is expected as 2.1,
// two lengths and one quarter.
StarterDescription Starter(uint32_t horse, uint8_t figure = 120, uint8_t margin = 255,
                           uint16_t trainer = 1, uint16_t jockey = 1) {
    StarterDescription s;
    s.horse = horse;
    s.trainer = trainer;
    s.jockey = jockey;
    s.margin = margin;
    s.figures = {120, 120, 120, figure};
    return s;
}

// Starters stand in finishing order, and a starter's place in the list is its position unless
// shownPosition is set. The expected figures follow 20 plus a quarter of the sum of the starter's
// and the race's values, where a value is the byte less 120. With the race byte at 120, a starter
// byte of 160 gives 20 + 40 / 4 = 30.
RaceDescription Race(uint16_t day, uint16_t track, uint16_t number,
                     std::vector<StarterDescription> starters) {
    RaceDescription r;
    r.day = day;
    r.track = track;
    r.race = number;
    r.raceFigures = {120, 120, 120};  // figure value 0: base figure 20
    r.starters = std::move(starters);
    return r;
}

dbwriter::DatabaseDescription Fixture() {
    dbwriter::DatabaseDescription db;
    db.trainers = {{"ASHBY THOMAS", 1}, {"BELL MARGARET", 2}};
    db.jockeys = {{"CROSS DANIEL", 1}, {"DUNN ELLEN", 2}};
    // The last byte decides the header's age and sex mark: 38 is expected as age 2, 37 as 3, 36 as
    // 4 and 34 as 6, and the bit 0x80 turns the mark from ^ into +.
    db.horses = {
        {"FIVE YEAR", kFiveYear, 1, 1, 0x80 | 35}, {"TWO YEAR", kTwoYear, 1, 1, 38},
        {"FOUR YEAR", kFourYear, 1, 1, 36},        {"NEVER RAN", kNeverRan, 2, 2, 37},
        {"LONG LAYOFF", kLongLayoff, 1, 1, 34},    {"MANY RACES", kManyRaces, 1, 1, 35},
        {"ALT VIEW", kAltView, 1, 1, 35},          {"LONE WINNER", kLoneWinner, 1, 1, 35},
        {"NO FIGURES", kNoFigures, 1, 1, 35},      {"ZZ FILLER", kFiller, 2, 2, 35},
    };
    auto& races = db.races;

    // 95 days ago, a win by the second starter's 3 1/2 lengths; no earlier race.
    RaceDescription won = Race(Day(2019, 12, 16), 2, 5, {Starter(kFiveYear), Starter(kFiller)});
    // The winner's line shows this margin and not the winner's own: 14 quarters are 3 lengths and
    // 2 quarters, expected as 3.2.
    won.starters[1].margin = 14;
    won.classBlock = {0x68, 0, 0, 0};
    races.push_back(won);

    // 59 days ago, alone in the race.
    races.push_back(Race(Day(2020, 1, 21), 2, 6, {Starter(kTwoYear)}));

    // Five races 29, 69, 134, 144 and 244 days ago.
    RaceDescription r1 =
        Race(Day(2020, 2, 20), 2, 1,
             {Starter(kFiller), Starter(kFiller), Starter(kFourYear, 120, 250, 1, 2)});
    // 1760 yards are 8 furlongs, shown as 8.0; the races that leave the distance alone are
    // expected as 6.0. The starter above rides with jockey 2 while the horse record holds 1, which
    // tells the two sources of jockeyNumber apart.
    r1.distance = 1760;
    r1.classBlock = {0x01, 0, 100, 0};
    RaceDescription r2 =
        Race(Day(2020, 1, 11), 121, 4, {Starter(kFiller), Starter(kFourYear, 200, 9)});
    // Overrides the second place that the list order would give, so the page has to show a dash
    // for the position. The figure byte 200 gives 20 + 80 / 4 = 40, too far right for the box: at
    // one column per point it would start in column 67, but it is held at 57.
    r2.starters[1].shownPosition = 0;
    // The low two bits carry the surface and the track condition starts at bit 2, so turf and soft
    // make 1 + 12 = 13.
    r2.surface = 1 | (3 << 2);  // turf, soft
    r2.classBlock = {0x09, 0, 0, 0};
    RaceDescription r3 = Race(Day(2019, 11, 7), 2, 11, {Starter(kFourYear, 40), Starter(kFiller)});
    // FOUR YEAR wins this race, so the second's 6 quarters appear on its line as 1.2. Its own
    // figure byte 40 gives 20 - 80 / 4 = 0, held at the left end of the scale in column 40.
    r3.starters[1].margin = 6;
    r3.surface = 2 << 2;  // dirt, sloppy
    r3.classBlock = {0, 0, 0x70, 0x17};
    RaceDescription r4 =
        Race(Day(2019, 10, 28), 2, 2, {Starter(kFiller), Starter(kFourYear, 114, 2)});
    r4.distance = 1760;
    r4.surface = 2;  // artificial, fast
    // The race's value of 10 and the starter's of -6 add up to 4, one point above 20, hence the
    // expected 21. The scale stays centred on the newest race's 20, which puts it one column right
    // of the mark.
    r4.raceFigures = {130, 120, 120};
    r4.classBlock = {0x10, 0, 0, 0};
    RaceDescription r5 = Race(
        Day(2019, 7, 20), 2, 3,
        {Starter(kFiller), Starter(kFiller), Starter(kFiller), Starter(kFourYear, 124, 40, 2, 1)});
    // This race is the one FOUR YEAR ran for trainer 2, so a line with the other trainer's name is
    // expected just above it. Margin 40 makes 10.0 lengths, and figure byte 124 adds a single
    // point to the base, giving 21.
    r5.classBlock = {0x38, 0, 0, 0};
    races.insert(races.end(), {r1, r2, r3, r4, r5});

    // 1205 days ago, and 1786 days before that.
    races.push_back(Race(Day(2016, 12, 1), 2, 1, {Starter(kLongLayoff)}));
    races.push_back(Race(Day(2012, 1, 10), 2, 1, {Starter(kLongLayoff)}));

    // 35 races, a week apart, the newest a week ago.
    for (int k = 0; k < 35; ++k)
        races.push_back(
            Race(static_cast<uint16_t>(Day(2020, 3, 13) - 7 * k), 46, 1, {Starter(kManyRaces)}));

    // Figure bytes 28 to 30 give 15, 25 and 30; the race's own figure 30.
    RaceDescription alt = Race(Day(2020, 3, 6), 2, 7, {Starter(kAltView, 160)});
    // Four different inputs tell the columns of mode 1 apart: 100 gives 20 - 20 / 4 = 15 and 140
    // gives 20 + 20 / 4 = 25.
    alt.starters[0].figures = {100, 140, 160, 160};
    races.push_back(alt);
    // Byte 40 lies 80 below 120, the negative value that mode 2 has to invert to 120.
    races.push_back(Race(Day(2020, 2, 28), 2, 7, {Starter(kAltView, 40)}));

    // A winner whose second has no margin.
    races.push_back(
        Race(Day(2020, 3, 1), 2, 8, {Starter(kLoneWinner), Starter(kFiller, 120, 250)}));

    // Figures without a value, newest first: the race figure byte of the
    // newest race; the starter's byte 31 (and 28) where the race's figure
    // value is 10, the base figure 22; the race byte of an older race; and
    // a figure of 20, placed from that base.
    RaceDescription noRaceFigure = Race(Day(2020, 3, 10), 2, 9, {Starter(kNoFigures, 160)});
    // 241 stands for no value here. The starter's own bytes are usable, so the blank scale and the
    // three dashes in mode 1 come from the race byte alone.
    noRaceFigure.raceFigures = {241, 120, 120};
    RaceDescription noStarterFigure = Race(Day(2020, 3, 3), 2, 9, {Starter(kNoFigures)});
    noStarterFigure.raceFigures = {130, 120, 120};
    // The first and last bytes have no value while the middle two do. With the race's 10 added,
    // 120 gives 20 + 10 / 4 = 22 and 140 gives 20 + 30 / 4 = 27, the fraction dropped in both.
    noStarterFigure.starters[0].figures = {241, 120, 140, 241};
    RaceDescription olderNoRaceFigure = Race(Day(2020, 2, 25), 2, 9, {Starter(kNoFigures)});
    // A second byte without a value, 255, so that the test does not rest on 241 alone.
    olderNoRaceFigure.raceFigures = {255, 120, 120};
    races.insert(races.end(), {noRaceFigure, noStarterFigure, olderNoRaceFigure,
                               Race(Day(2020, 2, 18), 2, 9, {Starter(kNoFigures)})});
    return db;
}

// An expected line: the texts at their columns, spaces elsewhere.
std::string Line(std::initializer_list<std::pair<int, std::string>> parts) {
    // Starts from 80 blanks and overwrites in the order given, so a later part wins where two
    // overlap. The row keeps its width only while a part ends by column 80; a longer one would
    // lengthen it and no screen row would match.
    std::string line(80, ' ');
    for (const auto& [column, text] : parts)
        line.replace(static_cast<size_t>(column - 1), text.size(), text);
    return line;
}

const std::string kH(1, '\xC4');
std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}
// The box spans columns 38 to 60: a border, 8 columns, the base mark in column 47, 12 columns, a
// border. These constants are built at start-up from top to bottom, so kH has to stay above them.
const std::string kTopBox = "\xDA" + Repeat(kH, 8) + "\xC2" + Repeat(kH, 12) + "\xBF";
const std::string kRaceBox = "\xB3        |            \xB3";
// Expected once for a gap of 40 or 59 days, twice for 65, and three times for 95, 100 or 1205, so
// long layoffs stop at three lines.
const std::string kSpacer = Line({{8, "+"}, {38, "\xC3        +            \xB4"}});
const std::string kClosing =
    Line({{38, "\xC0" + Repeat(kH, 8) + "\xC1" + Repeat(kH, 12) + "\xD9"}});

class PastPerformancePageTest : public ::testing::Test {
  protected:
    // One database serves all the tests, so a test must leave it as it found it. The files have to
    // be written before StartDatabase opens them.
    static void SetUpTestSuite() {
        folder_ = new racelens::testing::TempFolder;
        dbwriter::WriteDatabase(folder_->path(), Fixture());
        database_ = new RacingDatabase;
        StartDatabase(*database_, folder_->path(), kToday);
    }
    static void TearDownTestSuite() {
        // The database is closed before the folder holding its files goes.
        database_->Close();
        delete database_;
        delete folder_;
    }

    // The page of a horse as show horse draws it: two blank lines, then the page.
    struct Drawn {
        TextScreen screen;
        PastPerformancePage page;
    };
    // Returns the screen together with the page's hand-over data, so a test can check both from
    // one drawing. The two blank lines are the caller's duty and put the header in row 3.
    static Drawn Draw(const std::string& name, int mode = 0) {
        Drawn d;
        d.screen.Empty();
        d.screen.Clear();
        d.screen.WriteLine("");
        d.screen.WriteLine("");
        Record32 horse;
        const std::string key = PadToWidth(24, name);
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and do not
        // compile in a function that returns one. A failed lookup is therefore reported with the
        // name and the drawing goes on.
        EXPECT_GT(database_->horses.FindHorse(key, horse), 0) << name;
        d.page = DrawPastPerformances(*database_, horse, key, mode, d.screen);
        return d;
    }
    // Both ends are included and count from 1: columns 30 to 36 are the 7 characters from offset
    // 29.
    static std::string Columns(const TextScreen& screen, int row, int from, int to) {
        return screen.Row(row).substr(static_cast<size_t>(from - 1),
                                      static_cast<size_t>(to - from + 1));
    }

    static racelens::testing::TempFolder* folder_;
    static RacingDatabase* database_;
};

// Static members that are not inline need a definition outside the class; SetUpTestSuite fills
// them in.
racelens::testing::TempFolder* PastPerformancePageTest::folder_ = nullptr;
RacingDatabase* PastPerformancePageTest::database_ = nullptr;

TEST_F(PastPerformancePageTest, AFourYearOldsWholePage) {
    const Drawn d = Draw("FOUR YEAR");
    // Entry 0 is screen row 1. The days on a race line count back to the race below it, 20
    // February to 11 January being 40, and the spacers for that gap follow the line. The oldest
    // race has a dash there.
    const std::string rows[] = {
        Line({}),
        Line({}),
        Line({{1, " 29"}, {8, " 4^FOUR YEAR"}, {38, kTopBox}, {55, "ashby thomas  "}}),
        Line({{1, " 40"},
              {5, "20Feb20- 1Aqu"},
              {19, "fast  8.0 "},
              {30, " 3-  - "},
              {38, kRaceBox},
              {46, " 20 "},
              {61, "dunn ellen    "},
              {77, "M25 "}}),
        kSpacer,
        Line({{1, " 65"},
              {5, "11Jan20- 4Try"},
              {19, "soft  6.0T"},
              {30, " -- 2.1"},
              {38, kRaceBox},
              {56, "-40~"},
              {61, "cross daniel  "},
              {77, "MSW "}}),
        kSpacer,
        kSpacer,
        Line({{1, " 10"},
              {5, "07Nov19-11Aqu"},
              {19, "slop  6.0 "},
              {30, " 1+ 1.2"},
              {38, kRaceBox},
              {39, ".00~"},
              {61, "cross daniel  "},
              {77, "C150"}}),
        Line({{1, "100"},
              {5, "28Oct19- 2Aqu"},
              {19, "fast  8.0i"},
              {30, " 2- 0.2"},
              {38, kRaceBox},
              {47, "'21 "},
              {61, "cross daniel  "},
              {77, "H   "}}),
        kSpacer,
        kSpacer,
        kSpacer,
        Line({{8, "-"}, {38, kRaceBox}, {55, "bell margaret "}}),
        Line({{1, "  -"},
              {5, "20Jul19- 3Aqu"},
              {19, "fast  6.0 "},
              {30, " 4-10.0"},
              {38, kRaceBox},
              {47, "|21~"},
              {61, "cross daniel  "},
              {77, "S1  "}}),
        kClosing,
    };
    for (int r = 1; r <= 16; ++r)
        EXPECT_EQ(d.screen.Row(r), rows[r - 1]) << "row " << r;
    // Nothing may be left or drawn below the closing line.
    for (int r = 17; r <= 25; ++r)
        EXPECT_EQ(d.screen.Row(r), Line({})) << "row " << r;
    EXPECT_EQ(d.page.count, 5);
    EXPECT_EQ(d.page.trainerNumber, 1);
    EXPECT_EQ(d.page.jockeyNumber, 2);  // the newest race's rider
}

// The name's column depends on age: 15 at two, 13 at three, 11 at four, and 9 at both five and
// six, where the shift stops.
TEST_F(PastPerformancePageTest, HeaderLines) {
    struct Case {
        const char* what;
        const char* horse;
        std::string header;  // row 3
        int spacers;         // spacer lines under it
    };
    const Case cases[] = {
        {"95 days and a five-year-old's name in column 9", "FIVE YEAR",
         Line({{1, " 95"}, {6, " 5+FIVE YEAR"}, {38, kTopBox}, {55, "ashby thomas  "}}), 3},
        {"59 days and a two-year-old's name in column 15", "TWO YEAR",
         Line({{1, " 59"}, {12, " 2^TWO YEAR"}, {38, kTopBox}, {55, "ashby thomas  "}}), 1},
        {"1205 days show as 999", "LONG LAYOFF",
         Line({{1, "999"}, {6, " 6^LONG LAYOFF"}, {38, kTopBox}, {55, "ashby thomas  "}}), 3},
        {"a horse that never raced keeps its dash and has no spacers", "NEVER RAN",
         Line({{1, "  -"}, {10, " 3^NEVER RAN"}, {38, kTopBox}, {55, "bell margaret "}}), 0},
    };
    for (const Case& c : cases) {
        const Drawn d = Draw(c.horse);
        EXPECT_EQ(d.screen.Row(3), c.header) << c.what;
        for (int r = 4; r < 4 + c.spacers; ++r)
            EXPECT_EQ(d.screen.Row(r), kSpacer) << c.what << ", row " << r;
        // The line after the expected spacers must be something else, which makes the count exact
        // and not just a minimum.
        EXPECT_NE(d.screen.Row(4 + c.spacers), kSpacer) << c.what;
    }
}

// Rows follow from the layoffs: FIVE YEAR's race stands in row 7 because three spacers take rows 4
// to 6.
TEST_F(PastPerformancePageTest, RaceLineFields) {
    struct Case {
        const char* what;
        const char* horse;
        int mode;
        int row;
        int from;  // columns from and to
        int to;
        std::string text;
    };
    // The border byte has its own literal where digits follow, since a hex escape swallows all hex
    // digits after it. The mode 2 numbers fit 80 less half the value, 80 - 20 = 60 and 80 + 40 =
    // 120; mode 3 fits 160 less the value, 160 - 40 = 120.
    const Case cases[] = {
        {"a winner shows the second's margin", "FIVE YEAR", 0, 7, 30, 36, " 1+ 3.2"},
        {"a lone winner has no second: none", "TWO YEAR", 0, 5, 30, 36, " 1+60.0"},
        {"a winner whose second has no margin", "LONE WINNER", 0, 4, 30, 36, " 1+60.0"},
        {"margin byte 250", "FOUR YEAR", 0, 4, 32, 36, "-  - "},
        {"position 0", "FOUR YEAR", 0, 6, 30, 31, " -"},
        {"the base figure's digits over the base mark", "FOUR YEAR", 0, 4, 46, 49, " 20 "},
        {"20 above the base figure at column 56", "FOUR YEAR", 0, 6, 56, 59, "-40~"},
        {"20 below the base figure at column 39", "FOUR YEAR", 0, 9, 39, 42, ".00~"},
        {"turf wins over an off track", "FOUR YEAR", 0, 6, 56, 56, "-"},
        {"a sprint in a router's list carries ~", "FOUR YEAR", 0, 15, 50, 50, "~"},
        {"a route in a router's list carries none", "FOUR YEAR", 0, 10, 50, 50, " "},
        {"a blank base column becomes the mark", "FOUR YEAR", 0, 15, 47, 47, "|"},
        {"a first race keeps its dash", "FIVE YEAR", 0, 7, 1, 3, "  -"},
        {"a layoff of 1786 days shows as 999", "LONG LAYOFF", 0, 7, 1, 3, "999"},
        {"mode 1: figures of bytes 28 to 30 and the race's own", "ALT VIEW", 1, 4, 38, 60,
         "\xB3"
         "15 25 30          30 \xB3"},
        {"mode 2: the inverted 120 figure of 40", "ALT VIEW", 2, 4, 38, 60,
         "\xB3    60   ~~~~~~~~~~~~\xB3"},
        {"mode 2: the inverted 120 figure of -80", "ALT VIEW", 2, 5, 39, 59,
         "   120   ~~~~~~~~~~~~"},
        {"mode 3: the inverted 240 figure of 40", "ALT VIEW", 3, 4, 39, 59,
         "   120   ~~~~~~~~~~~~"},
        {"mode 0 on the same race", "ALT VIEW", 0, 4, 38, 60, "\xB3        |         30 \xB3"},
    };
    for (const Case& c : cases) {
        const Drawn d = Draw(c.horse, c.mode);
        EXPECT_EQ(Columns(d.screen, c.row, c.from, c.to), c.text) << c.what;
    }
}

TEST_F(PastPerformancePageTest, FiguresWithoutAValueAreNotPlotted) {
    struct Case {
        const char* what;
        int mode;
        int row;
        std::string box;  // columns 38 to 60
    };
    // Races of this horse are at most 10 days apart, so rows 4 to 7 hold them without spacers. The
    // base 22 comes from the second race, the first being without a race figure, and 20 lands two
    // columns left of the mark. Mode 1 puts the same 20 in column 51, clear of the three figures.
    const Case cases[] = {
        {"the newest race's race byte: the scale keeps its mark", 0, 4, kRaceBox},
        {"the starter's byte 31", 0, 5, kRaceBox},
        {"an older race's race byte", 0, 6, kRaceBox},
        {"figure 20 from the base 22 of the newest race with a race figure", 0, 7,
         "\xB3      20|            \xB3"},
        {"mode 1: bytes 28 to 30 where the race has none", 1, 4, "\xB3-- -- --             \xB3"},
        {"mode 1: byte 28 without value, and no figure text", 1, 5,
         "\xB3-- 22 27             \xB3"},
        {"mode 1: a plotted figure among the others", 1, 7,
         "\xB3"
         "20 20 20    20       \xB3"},
        {"mode 2: no inverted number", 2, 5, "\xB3     -   ~~~~~~~~~~~~\xB3"},
        {"mode 3: no inverted number", 3, 4, "\xB3     -   ~~~~~~~~~~~~\xB3"},
        {"mode 3: a figure with a value", 3, 7, "\xB3   160   ~~~~~~~~~~~~\xB3"},
    };
    for (const Case& c : cases) {
        const Drawn d = Draw("NO FIGURES", c.mode);
        EXPECT_EQ(Columns(d.screen, c.row, 38, 60), c.box) << c.what;
    }
    // The fourth race is the last, so missing figures neither drop a line nor add one.
    EXPECT_EQ(Draw("NO FIGURES").screen.Row(8), kClosing);
}

TEST_F(PastPerformancePageTest, MoreThanThirtyRacesFillThirtySlotsAndDrawSeven) {
    const Drawn d = Draw("MANY RACES");
    // The fixture has 35 races, so the count shows that following stops at 30 even though the
    // chain goes on.
    EXPECT_EQ(d.page.count, 30);
    for (int i = 1; i <= 30; ++i) {
        const uint16_t day = static_cast<uint16_t>(Day(2020, 3, 13) - 7 * (i - 1));
        EXPECT_EQ(DayOfKey(d.page.keys[static_cast<size_t>(i)]), day) << "slot " << i;
        EXPECT_GT(d.page.records[static_cast<size_t>(i)], 0) << "slot " << i;
    }
    // Slot 31 holds the link to the 31st race, never followed.
    EXPECT_EQ(DayOfKey(d.page.keys[31]), Day(2020, 3, 13) - 7 * 30);
    // The 31st key comes from the link in race 30, but without following it there is no record
    // number to store.
    EXPECT_EQ(d.page.records[31], 0);
    // The header, seven race lines a week apart, the closing line.
    for (int r = 4; r <= 10; ++r)
        EXPECT_EQ(Columns(d.screen, r, 1, 3), "  7") << "row " << r;
    EXPECT_EQ(d.screen.Row(11), kClosing);
    EXPECT_EQ(d.screen.Row(12), Line({}));
}

TEST_F(PastPerformancePageTest, AHorseWithoutRacesHasAnEmptyList) {
    const Drawn d = Draw("NEVER RAN");
    EXPECT_EQ(d.page.count, 0);
    // Slot 0 is skipped because the drawing leaves it to the caller.
    for (size_t i = 1; i < d.page.keys.size(); ++i)
        EXPECT_EQ(d.page.keys[i], kNoRace) << "slot " << i;
    EXPECT_EQ(d.screen.Row(4), kClosing);
    EXPECT_EQ(d.page.jockeyNumber, 2);  // the horse record's
}

}  // namespace
}  // namespace racelens::workstation
