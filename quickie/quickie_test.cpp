/*
 * Writes small generated databases to temporary folders, looks horses up in them and compares the
 * printed text with what is expected. World holds the description of a database; its races must be
 * complete before the filler horses are added, and both before WriteDatabase puts the files on
 * disk for a Session to read. FirstBlock then cuts one horse's lines from the output, and Shape
 * reduces them to a letter per line, so layout can be checked apart from content. Screen and
 * Keyboard stand in for a console to observe when output is flushed. Outside Windows, a last group
 * runs the program itself through the shell and checks its exit status, output and error text.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <gtest/gtest.h>

#include "charts.h"
#include "console_text.h"
#include "database_files.h"
#include "horse_block.h"
#include "horses.h"
#include "io_error.h"
#include "session.h"
#include "temp_folder.h"
#include "utilities.h"
#include "writer.h"

namespace racelens::quickie {
namespace {

using dbwriter::DatabaseDescription;
using dbwriter::HorseDescription;
using dbwriter::PersonDescription;
using dbwriter::RaceDescription;
using dbwriter::StarterDescription;

// Takes the date as year, month, day and reorders it for DateToDay, which wants the month first.
// The result is a day number, so differences between two results are plain day counts across
// months and years.
uint16_t Day(uint16_t year, uint16_t month, uint16_t day) {
    return DateToDay(month, day, year);
}

// Fixed so that printed day counts are constant: Gallant Fox's newest race, on 14 March 2020, is 6
// days back.
const uint16_t kToday = Day(2020, 3, 20);
const uint8_t kAqu = 2;

// Cuts text longer than width as well as filling shorter text. The width is in bytes, which equals
// columns just for ASCII, so names with box or house characters can't go through here.
std::string Padded(const std::string& text, size_t width) {
    std::string padded = text;
    padded.resize(width, ' ');
    return padded;
}

// The graph's frame and par line, as the rows show them.
const std::string kTopBorder = "┌────────┬───────";
// The graph starts at column 37 in header, race, gap, trainer and bottom lines alike; the 37
// spaces stand for the columns that race rows fill with days, date, track, distance and finish.
const std::string kBottomLine = std::string(37, ' ') + "└────────┴────────────┘";
const std::string kGapLine = "       +" + std::string(29, ' ') + "├        +            ┤";

// The frame part is 17 columns wide, as is kTopBorder, so a trainer's name starts at column 37 +
// 17 = 54 both in the header and on a line of its own.
std::string TrainerLine(const std::string& name) {
    return std::string(37, ' ') + "│        |       " + Padded(name, 24);
}

// A small world: three trainers, two jockeys, and the horses and races a
// case adds.
struct World {
    DatabaseDescription db;
    uint16_t today = kToday;

    World() {
        // Persons are referred to by these numbers. Test horses start with trainer 1, Race falls
        // back to trainer 1 and jockey 1, and filler starters use trainer 3 and jockey 2, so
        // removing or renumbering an entry breaks those references.
        db.trainers = {{"SMITH JOHN", 1}, {"JONES MARY", 2}, {"BROWN ALAN", 3}};
        db.jockeys = {{"DOE JANE", 1}, {"ROE RICHARD", 2}};
    }

    // Expects days to be no larger than today, since the cast to 16 bits would wrap a negative
    // result into a far future day.
    uint16_t Ago(int days) const { return static_cast<uint16_t>(today - days); }

    // The low seven bits of yearAndSex count years from 1980: 34 gives 2014, six years old in
    // 2020. The top bit selects the sign printed after the age, + when set and ^ when clear.
    // Numbers must stay below 100, as AddFillerHorses takes higher ones for fillers. Use the
    // returned reference before adding another horse, because growing the list may move its
    // elements.
    HorseDescription& Horse(const std::string& name, uint32_t number,
                            uint8_t yearAndSex = 0x80 | 34) {
        db.horses.push_back({name, number, 1, 1, yearAndSex});
        return db.horses.back();
    }

    // A race at Aqueduct where horse finishes in place (1-based) among
    // starters, the others being filler starters.
    RaceDescription& Race(uint16_t day, uint16_t raceNumber, uint32_t horse, size_t place,
                          size_t starters, StarterDescription own = {}) {
        // The place must lie between 1 and starters; otherwise own is never put into the race. As
        // with Horse, the reference returned is for changes made before the next race is added.
        RaceDescription race;
        race.day = day;
        race.track = kAqu;
        race.race = raceNumber;
        own.horse = horse;
        // Zero means that the case has set no person, so a case can't ask for number 0 itself.
        if (own.trainer == 0) own.trainer = 1;
        if (own.jockey == 0) own.jockey = 1;
        for (size_t p = 1; p <= starters; ++p) {
            if (p == place) {
                race.starters.push_back(own);
            } else {
                StarterDescription other;
                // Gives each race its own range of 32 numbers, so fillers don't repeat between
                // races of up to 32 starters. The third starter of the second race gets 100 + 1 *
                // 32 + 3 = 135.
                other.horse = 100 + static_cast<uint32_t>(db.races.size() * 32 + p);
                other.trainer = 3;
                other.jockey = 2;
                // Margins are stored in quarter lengths, so the filler in place p has a margin of
                // p whole lengths.
                other.margin = static_cast<uint8_t>(4 * p);
                race.starters.push_back(other);
            }
        }
        db.races.push_back(race);
        return db.races.back();
    }

    // Writes a horse record for each filler starter in the races so far, so it has to run after
    // the last race is added, and once: a second call would add the same horses again. The three
    // letters are the number in base 26, lowest digit first, which keeps names distinct: 101 is 3
    // * 26 + 23 and becomes FILLER XDA.
    void AddFillerHorses() {
        for (const RaceDescription& race : db.races)
            for (const StarterDescription& s : race.starters)
                if (s.horse >= 100)
                    db.horses.push_back(
                        {"FILLER " + std::string(1, static_cast<char>('A' + s.horse % 26)) +
                             std::string(1, static_cast<char>('A' + s.horse / 26 % 26)) +
                             std::string(1, static_cast<char>('A' + s.horse / 676 % 26)),
                         s.horse, 3, 2, 30});
    }

    // Adds the fillers itself, so call it once per World and not after AddFillerHorses. Tests that
    // need their own streams, or several sessions on one database, call AddFillerHorses and
    // WriteDatabase directly instead.
    std::string Run(const std::string& input, ConsoleEncoding encoding = ConsoleEncoding::kUtf8) {
        AddFillerHorses();
        dbwriter::WriteDatabase(folder.path(), db);
        std::ostringstream out;
        ConsoleText console(out, encoding);
        // Injects the date through a function, so that the session counts days from the World's
        // today and not from the clock.
        Session session(console, [this] { return today; });
        std::istringstream in(input);
        session.Run(folder.path(), in);
        return out.str();
    }

    testing::TempFolder folder;
};

// The lines printed for the first name typed, without the empty lines
// around them.
std::vector<std::string> FirstBlock(const std::string& output) {
    const std::string prompt = "        Horse:  ";
    const size_t start = output.find(prompt);
    // Searches from one past the first prompt's start, so the same prompt isn't found again. The
    // block ends where the next prompt begins; a name that prints nothing gives an empty list.
    const size_t end = output.find(prompt, start + 1);
    std::istringstream segment(output.substr(start + prompt.size(), end - start - prompt.size()));
    std::vector<std::string> lines;
    for (std::string line; std::getline(segment, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

// Gallant Fox, six years old: three races, a trainer change, a layoff, a
// win on the turf and a sloppy track.
void GallantFox(World& w) {
    // The expected texts depend on these exact values. Counted from kToday the races are 6, 41 and
    // 136 days back, so the rows show 35 and 95 days to the next older race, and the block has 10
    // lines: header, three races, one and three gap lines, trainer line and bottom line.
    w.Horse("GALLANT FOX", 1);
    StarterDescription second;
    // Six quarter lengths print as 1.2, one length and two quarters; in the same way 9 prints as
    // 2.1 and 14 as 3.2.
    second.margin = 6;
    second.figures = {120, 120, 120, 140};
    RaceDescription& a = w.Race(Day(2020, 3, 14), 5, 1, 2, 5, second);
    // Distances are in yards and print in furlongs of 220 yards: 1320 is 6.0, 1760 is 8.0 and 1210
    // is 5.5.
    a.distance = 1320;
    a.raceFigures = {140, 140, 140};
    // The value is stored low byte first: 0x70 + 0x17 * 256 = 112 + 5888 = 6000.
    a.classBlock = {0, 0, 0x70, 0x17};  // claiming, value 6000
    StarterDescription winner;
    winner.jockey = 2;
    winner.margin = 99;  // replaced by the second finisher's margin
    winner.figures = {120, 120, 120, 150};
    RaceDescription& b = w.Race(Day(2020, 2, 8), 3, 1, 1, 6, winner);
    b.distance = 1760;
    b.surface = 1;  // turf, firm
    b.raceFigures = {130, 130, 130};
    b.classBlock = {0x68, 0, 0, 0};
    // Index 1 is the second finisher, whose 9 quarter lengths are the 2.1 expected on the winner's
    // row in place of its own 99.
    b.starters[1].margin = 9;
    StarterDescription third;
    // Differs from trainer 1 of the two newer races, which makes the block print a trainer line
    // above this race.
    third.trainer = 2;
    third.margin = 14;
    third.figures = {120, 120, 120, 130};
    RaceDescription& c = w.Race(Day(2019, 11, 5), 7, 1, 3, 4, third);
    c.distance = 1210;
    // The track condition sits above the two lowest bits, which tell the surface; here those are
    // zero for dirt and the condition is 2.
    c.surface = 2 << 2;  // dirt, sloppy
    c.raceFigures = {110, 110, 110};
    c.classBlock = {1, 0, 100, 0};
}

// Compares the full text to the byte, so any change of spacing, frame or line breaks shows here
// first. The date at the top is the newest race's day, 14 March, and not kToday. The oldest race
// has no older one to count days to and shows a dash. The empty line typed second ends the run, so
// a second prompt and the closing line breaks follow the block.
TEST(QuickieOutput, AWholeRun) {
    World w;
    GallantFox(w);
    const std::string output = w.Run("GALLANT FOX\n\n");
    const std::string prompt = "\n\n        Horse:  ";
    const std::string jane = Padded("doe jane", 24);
    const std::string expected =
        "\n\n    Sat 14-Mar-2020\n\n\n" + prompt + "\n" + "  6   6+GALLANT FOX         " +
        std::string(9, ' ') + kTopBorder + Padded("smith john", 24) + "\n" +
        " 35 14Mar20- 5Aqu fast  6.0   2- 1.2 │        |        30  │" + jane + "  C150\n" +
        kGapLine + "\n" + " 95 08Feb20- 3Aqu firm  8.0T  1+ 2.1 │        |       -30~ │" +
        Padded("roe richard", 24) + "  A3  \n" + kGapLine + "\n" + kGapLine + "\n" + kGapLine +
        "\n" + TrainerLine("jones mary") + "\n" +
        "  - 05Nov19- 7Aqu slop  5.5   3- 3.2 │      .20            │" + jane + "  M25 \n" +
        kBottomLine + "\n" + "\n" + prompt + "\n\n";
    EXPECT_EQ(output, expected);
}

// The kind of each line of a block: H header, R race row, G gap line,
// T trainer line, B bottom line. Blocks are read in code page 437 bytes.
std::string Shape(const std::vector<std::string>& block) {
    // Tests by position, which works because a code page 437 character is one byte; in UTF-8 the
    // frame characters take three and would shift the columns. The order matters: the header is
    // known by being first, and what matches no kind becomes a question mark, so a malformed line
    // fails the comparison instead of vanishing.
    std::string shape;
    for (size_t i = 0; i < block.size(); ++i) {
        const std::string& line = block[i];
        if (i == 0) {
            shape += 'H';
        } else if (line.rfind("       +", 0) == 0) {
            shape += 'G';
        } else if (line.size() > 37 && line[37] == '\xC0') {
            shape += 'B';
        } else if (line.size() > 37 && line[37] == '\xB3' &&
                   line.substr(0, 37) == std::string(37, ' ')) {
            // A race row has a frame character at column 37 too; the 37 blanks before it are what
            // tells a trainer line apart.
            shape += 'T';
        } else if (line.size() == 90) {
            // The full width of a race row: 37 columns before the graph, 23 of graph, 24 for the
            // jockey, 2 spaces and 4 for the class.
            shape += 'R';
        } else {
            shape += '?';
        }
    }
    return shape;
}

// The 23 columns are the left edge, 8 columns, the par line at index 9, 12 columns and the right
// edge at index 22. Needs a code page 437 row, where columns and bytes agree.
std::string Graph(const std::string& row) {
    return row.substr(37, 23);
}

// A horse with races back from its last one, each given as days before the
// next newer race (the first as days before today).
void RacesBack(World& w, uint32_t horse, const std::vector<uint16_t>& gaps,
               std::function<void(RaceDescription&, size_t)> adjust = {}) {
    // Walks back from today: gaps of 10, 95 and 65 put races 10, 105 and 170 days ago. A race's
    // row shows the gap to the next older race, so the first gap appears in the header, the second
    // on the first row, and so on.
    uint16_t day = w.today;
    for (size_t i = 0; i < gaps.size(); ++i) {
        day = static_cast<uint16_t>(day - gaps[i]);
        // The horse finishes second of three, so adjust finds its own starter at index 1. The
        // index passed to adjust is 0 for the newest race.
        RaceDescription& race = w.Race(day, static_cast<uint16_t>(1 + i % 12), horse, 2, 3);
        if (adjust) adjust(race, i);
    }
}

// One horse's block as a table entry: build fills a fresh World, input is what is typed, and check
// gets the non-empty lines printed for the first name.
struct BlockCase {
    const char* what;
    std::function<void(World&)> build;
    std::string input;
    std::function<void(const std::vector<std::string>&)> check;
};

// The expected shapes show how gaps are drawn: 29 days give no line, 35 one, 65 two and 95 three,
// with three as the most even for 999 days. Cases are independent, since each has its own World
// and folder, so a new one can be added anywhere in the table.
TEST(QuickieOutput, BlockRules) {
    const BlockCase cases[] = {
        {"layoffs of 95, 65 and 29 days give three, two and no gap lines",
         [](World& w) {
             w.Horse("LAYOFF LARRY", 1);
             RacesBack(w, 1, {10, 95, 65, 29, 40});
         },
         "LAYOFF LARRY\n",
         [](const auto& block) {
             EXPECT_EQ(Shape(block), "HRGGGRGGRRGRB");
             EXPECT_EQ(block[1].substr(0, 3), " 95");
             EXPECT_EQ(block[5].substr(0, 3), " 65");
             EXPECT_EQ(block[8].substr(0, 3), " 29");
             EXPECT_EQ(block[11].substr(0, 3), "  -");
         }},
        {"a last race 1200 days ago shows 999 days and three gap lines",
         [](World& w) {
             w.Horse("OLD TIMER", 1);
             // The day count is limited to the three columns the header has for it, so 1200 shows
             // as 999.
             RacesBack(w, 1, {1200});
         },
         "OLD TIMER\n",
         [](const auto& block) {
             EXPECT_EQ(Shape(block), "HGGGRB");
             EXPECT_EQ(block[0].substr(0, 4), "999 ");
         }},
        {"the block stops at its twentieth line and still ends with the bottom line",
         [](World& w) {
             w.Horse("BARN HOPPER", 1);
             RacesBack(
                 w, 1, {5, 100, 100, 100, 100, 100, 100},
                 [](RaceDescription& race, size_t i) { race.starters[1].trainer = i % 2 ? 3 : 2; });
         },
         "BARN HOPPER\n",
         [](const auto& block) {
             // The trainers alternate between 2 and 3, so each race brings a trainer line, and 100
             // days bring three gap lines. The header counts as the first line; the limit falls
             // after the second gap line of the fourth race, and the bottom line is added as the
             // twenty-first.
             EXPECT_EQ(Shape(block), "HTRGGGTRGGGTRGGGTRGGB");
             // TrainerLine holds the frame character as three UTF-8 bytes at offset 37; they are
             // exchanged for the single byte that the code page 437 output has there.
             EXPECT_EQ(block[1], TrainerLine("jones mary").replace(37, 3, "\xB3"));
         }},
        {"a single starter keeps its own margin; a winner shows the second's",
         [](World& w) {
             w.Horse("LONE RANGER", 1);
             StarterDescription alone;
             alone.margin = 7;
             w.Race(w.Ago(3), 1, 1, 1, 1, alone);
             StarterDescription winner;
             // Would print as 50.0 if the winner's own margin were used, so the dash expected
             // below proves that the second's was read.
             winner.margin = 200;
             RaceDescription& race = w.Race(w.Ago(20), 2, 1, 1, 4, winner);
             race.starters[1].margin = 241;  // none
         },
         "LONE RANGER\n",
         [](const auto& block) {
             ASSERT_EQ(Shape(block), "HRRB");
             // Offset 28 is the finish column: place, then + for a winner or - for others, then
             // the margin. A margin of 7 is one length and three quarters.
             EXPECT_EQ(block[1].substr(28, 8), "  1+ 1.3");
             EXPECT_EQ(block[2].substr(28, 8), "  1+  - ");
         }},
        {"figures clamp at both ends of the graph; par puts the first digit on the par line",
         [](World& w) {
             w.Horse("SCALE TIPPER", 1);
             RacesBack(w, 1, {5, 10, 10, 10}, [](RaceDescription& race, size_t i) {
                 race.raceFigures = {120, 120, 120};  // par value 0, par column 20
                 // Four units make one point and 120 is zero, added here to the par column's 20:
                 // 240 gives 20 + 120 / 4 = 50, and 170 gives 20 + 50 / 4 = 32 with the fraction
                 // dropped. The 0 would come to -10 and prints as 00.
                 const uint8_t own[] = {240, 0, 120, 170};
                 race.starters[1].figures[3] = own[i];
             });
         },
         "SCALE TIPPER\n",
         [](const auto& block) {
             ASSERT_EQ(Shape(block), "HRRRRB");
             const std::string frame = "\xB3        |            \xB3";
             // Builds the expected graph by laying digits over the empty frame. Positions count
             // from 1, so 10 puts the first digit on the par line at index 9. The highest start,
             // 20, fills columns 20 and 21 and leaves one blank before the right edge.
             auto with = [&](size_t at, const std::string& digits) {
                 std::string g = frame;
                 return g.replace(at - 1, digits.size(), digits);
             };
             EXPECT_EQ(Graph(block[1]), with(20, "50"));  // 30 above par: at the top
             EXPECT_EQ(Graph(block[2]), with(3, "00"));   // far below: at the bottom
             EXPECT_EQ(Graph(block[3]), with(10, "20"));  // on par
             EXPECT_EQ(Graph(block[4]), with(20, "32"));  // 12 above, same place as 10
         }},
        {"a sprint in a router's record and a route in a sprinter's get the ~ mark",
         [](World& w) {
             w.Horse("ROUTE MASTER", 1);
             RacesBack(w, 1, {5, 20, 20}, [](RaceDescription& race, size_t i) {
                 race.raceFigures = {120, 120, 120};
                 race.starters[1].figures[3] = 120;
                 // The newest race is 7.0 furlongs and the two older ones 8.5, so the record as a
                 // whole is a router's and the newest race is the one that stands out.
                 race.distance = i == 0 ? 1540 : 1870;
             });
         },
         "ROUTE MASTER\n",
         [](const auto& block) {
             ASSERT_EQ(Shape(block), "HRRRB");
             // Both figures are on par, so the digits start on the par line and the mark, or a
             // space, follows them at index 11.
             EXPECT_EQ(Graph(block[1]).substr(9, 3), "20~");
             EXPECT_EQ(Graph(block[2]).substr(9, 3), "20 ");
             EXPECT_EQ(block[1].substr(23, 4), " 7.0");
             EXPECT_EQ(block[2].substr(23, 4), " 8.5");
         }},
        {"ages 15, 4 and 3 set the indent and the age column",
         [](World& w) {
             w.Horse("VETERAN", 1, 0x80 | 25);
             w.Race(w.Ago(6), 1, 1, 1, 2);
         },
         "VETERAN\n",
         [](const auto& block) {
             // At 15 the age column stays blank and the name starts at column 8, as for the
             // six-year-old. The name moves to column 10 at age four and 12 at age three, and the
             // padding after it shrinks by as much, so the graph still starts at column 37.
             EXPECT_EQ(block[0].substr(0, 37),
                       "  6     " + Padded("VETERAN", 20) + std::string(9, ' '));
         }},
        {"a four-year-old is indented by two",
         [](World& w) {
             w.Horse("YOUNGSTER", 1, 36);
             w.Race(w.Ago(6), 1, 1, 1, 2);
         },
         "YOUNGSTER\n",
         [](const auto& block) {
             EXPECT_EQ(block[0].substr(0, 37), "  6   " + std::string("  4^") +
                                                   Padded("YOUNGSTER", 20) + std::string(7, ' '));
         }},
        {"a three-year-old is indented by four",
         [](World& w) {
             w.Horse("JUVENILE", 1, 0x80 | 37);
             w.Race(w.Ago(6), 1, 1, 1, 2);
         },
         "JUVENILE\n",
         [](const auto& block) {
             EXPECT_EQ(block[0].substr(0, 37), "  6     " + std::string("  3+") +
                                                   Padded("JUVENILE", 20) + std::string(5, ' '));
         }},
        {"a horse without any race shows 999 days, three gap lines and the bottom line",
         [](World& w) {
             w.Horse("NEVER RAN", 1);
             // Horse 2 runs here, so the database isn't empty and the horse looked up is the one
             // without a race.
             w.Race(w.Ago(6), 1, 2, 1, 2);
             w.Horse("SOMEONE", 2);
         },
         "NEVER RAN\n",
         [](const auto& block) {
             EXPECT_EQ(Shape(block), "HGGGB");
             EXPECT_EQ(block[0].substr(0, 4), "999 ");
         }},
        {"a horse whose last race is before the first chart day prints nothing",
         [](World& w) {
             // Sets the last race's key by hand to a day long before the single race in the
             // charts. Unlike a horse with no race at all, this one gets not even a header.
             w.Horse("FORGOTTEN", 1).lastRace = MakeChartKey(w.Ago(400), 0x0421);
             w.Race(w.Ago(6), 1, 2, 1, 2);
             w.Horse("SOMEONE", 2);
         },
         "FORGOTTEN\n", [](const auto& block) { EXPECT_EQ(Shape(block), ""); }},
        {"a race missing from the chart map ends the list",
         [](World& w) {
             w.Horse("LOST TRAIL", 1);
             StarterDescription own;
             // Points to a race that isn't in the database. The newest race is still shown, and
             // the list stops at the link that can't be followed.
             own.previousRace = MakeChartKey(w.Ago(30), 0x0422);
             w.Race(w.Ago(6), 1, 1, 2, 3, own);
         },
         "LOST TRAIL\n", [](const auto& block) { EXPECT_EQ(Shape(block), "HRB"); }},
        {"a race at track 66 is race 16 more at track 2 in the console tool's reading",
         [](World& w) {
             w.Horse("FAR AWAY", 1);
             // 66 is 64 + 2, and the excess of 64 is read as 16 races: race 3 at track 66 shows as
             // race 3 + 16 = 19 at Aqueduct. Track 20 in the next race is below 64 and reads as
             // stored.
             w.Race(w.Ago(6), 3, 1, 1, 2).track = 66;
             w.Race(w.Ago(20), 4, 1, 1, 2).track = 20;
         },
         "FAR AWAY\n",
         [](const auto& block) {
             ASSERT_EQ(Shape(block), "HRRB");
             EXPECT_EQ(block[1].substr(12, 5), "19Aqu");
             EXPECT_EQ(block[2].substr(12, 5), " 4Fai");
         }},
        {"a name only in the second run is found; lower case finds it too",
         [](World& w) {
             // Horse names are kept in two runs; this puts the name into the second, so a lookup
             // that stopped after the first would miss it.
             w.Horse("LATE ENTRY", 1).secondRun = true;
             w.Race(w.Ago(6), 1, 1, 1, 2);
         },
         "late entry\n", [](const auto& block) { EXPECT_EQ(Shape(block), "HRB"); }},
        {"a leading space finds nothing",
         [](World& w) {
             w.Horse("SPACEY", 1);
             w.Race(w.Ago(6), 1, 1, 1, 2);
         },
         " SPACEY\n", [](const auto& block) { EXPECT_EQ(Shape(block), ""); }},
        {"only the first words of a name find nothing",
         [](World& w) {
             w.Horse("GALLANT FOX", 1);
             w.Race(w.Ago(6), 1, 1, 1, 2);
         },
         "GALLANT\n", [](const auto& block) { EXPECT_EQ(Shape(block), ""); }},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        c.build(w);
        const std::string output = w.Run(c.input, ConsoleEncoding::kCp437);
        c.check(FirstBlock(output));
    }
}

// Guards against a block taking state from the name before it: a lookup that finds nothing comes
// first, and the sprinter's block must still be complete and marked correctly.
TEST(QuickieOutput, TheSecondNameOfARunGetsItsOwnBlock) {
    World w;
    w.Horse("SPRINT QUEEN", 2);
    RacesBack(w, 2, {5, 20, 20}, [](RaceDescription& race, size_t i) {
        race.raceFigures = {120, 120, 120};
        race.starters[1].figures[3] = 120;
        race.distance = i == 0 ? 1760 : 1320;
    });
    const std::string output = w.Run("NOBODY\nSPRINT QUEEN\n", ConsoleEncoding::kCp437);
    // Cutting one character into the first prompt's word leaves no full prompt there, so
    // FirstBlock starts at the second prompt and returns the second name's block.
    const std::string second = output.substr(output.find("Horse:") + 1);
    const std::vector<std::string> block = FirstBlock(second);
    ASSERT_EQ(Shape(block), "HRRRB");
    EXPECT_EQ(Graph(block[1]).substr(9, 3), "20~");  // a route for a sprinter
    EXPECT_EQ(Graph(block[2]).substr(9, 3), "20 ");
}

// The last name has no line break after it and must still be looked up, in lower case too. The run
// then ends as it does after an empty line, with a prompt and two line breaks, 20 characters in
// all.
TEST(QuickieOutput, EndOfInputWithoutAnEmptyLine) {
    World w;
    GallantFox(w);
    const std::string output = w.Run("gallant fox");
    EXPECT_EQ(FirstBlock(output).size(), 10u);
    EXPECT_EQ(output.substr(output.size() - 20), "\n\n        Horse:  \n\n");
}

// Uses two Worlds because Run adds the filler horses to its World and may be called once on each.
// The bytes E2 94 begin the frame characters in UTF-8, so finding none shows that no frame
// character was left unconverted.
TEST(QuickieOutput, CodePage437BytesOrUtf8) {
    World raw;
    GallantFox(raw);
    const std::string bytes = raw.Run("GALLANT FOX\n", ConsoleEncoding::kCp437);
    World utf8;
    GallantFox(utf8);
    const std::string text = utf8.Run("GALLANT FOX\n", ConsoleEncoding::kUtf8);
    EXPECT_NE(bytes.find(std::string(37, ' ') + "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC1"),
              std::string::npos);
    EXPECT_EQ(bytes.find("\xE2\x94"), std::string::npos);
    EXPECT_NE(text.find(kBottomLine), std::string::npos);
}

TEST(QuickieOutput, UnknownPersonsShowAsHousesOrAsTheirBytes) {
    // Trainer 9 has no record (the map goes on to trainer 10), so its name
    // is 48 characters 127; jockey 3 is stored under such a name. Both
    // columns are longer than eight bytes.
    struct Case {
        const char* what;
        ConsoleEncoding encoding;
        std::string house;     // how one character 127 reaches the console
        std::string vertical;  // the graph's right edge, before the jockey
    };
    const Case cases[] = {
        {"UTF-8 console: the house symbol", ConsoleEncoding::kUtf8, "\u2302", "\u2502"},
        {"code page 437 console: the byte itself", ConsoleEncoding::kCp437, "\x7F", "\xB3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        w.db.trainers.push_back({"LAST TRAINER", 10});
        w.db.jockeys.push_back({std::string(48, '\x7F'), 3});
        w.Horse("MYSTERY MAN", 1).trainer = 9;
        StarterDescription own;
        own.trainer = 9;
        own.jockey = 3;
        w.Race(w.Ago(6), 1, 1, 1, 2, own);
        const std::vector<std::string> block = FirstBlock(w.Run("MYSTERY MAN\n", c.encoding));
        // Header, one race and the bottom line. The race has the same unknown trainer as the
        // horse, so no trainer line comes between them.
        ASSERT_EQ(block.size(), 3u);
        std::string houses;
        // The stored name has 48 characters but the column holds 24. In UTF-8 each house takes
        // three bytes, so the column is 72 bytes long there and 24 in code page 437.
        for (int i = 0; i < 24; ++i)
            houses += c.house;
        const std::string& header = block[0];
        ASSERT_GE(header.size(), houses.size());
        // Measured from the end of the line, as the bytes before the name differ in number between
        // the encodings. The size check above keeps the subtraction from wrapping below zero.
        EXPECT_EQ(header.substr(header.size() - houses.size()), houses);
        // The jockey column, then two spaces and the four characters of the class.
        const std::string& row = block[1];
        const std::string jockey = c.vertical + houses + "  ";
        ASSERT_GE(row.size(), jockey.size() + 4);
        EXPECT_EQ(row.substr(row.size() - 4 - jockey.size(), jockey.size()), jockey);
    }
}

// Output as a console shows it: what is written reaches the screen when the
// stream is flushed.
class Screen : public std::streambuf {
  public:
    std::string shown;
    int flushes = 0;

  protected:
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            pending_ += traits_type::to_char_type(c);
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        pending_.append(s, static_cast<size_t>(n));
        return n;
    }
    int sync() override {
        shown += pending_;
        pending_.clear();
        ++flushes;
        return 0;
    }

  private:
    std::string pending_;
};

// Lines typed at the keyboard: none is at hand before the program waits
// for it, and each wait notes what the screen shows meanwhile.
class Keyboard : public std::streambuf {
  public:
    Keyboard(std::vector<std::string> lines, const Screen& screen)
        : lines_(std::move(lines)), screen_(screen) {}
    std::vector<std::string> shownAtEachWait;

  protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        // Noted before the end of input is reported, so the wait that finds no more lines is
        // counted too.
        shownAtEachWait.push_back(screen_.shown);
        if (next_ == lines_.size()) return traits_type::eof();
        typed_ = lines_[next_++] + "\n";
        // The stream reads straight from typed_, which therefore may change only once its
        // characters are used up; the check at the top of this method ensures that.
        setg(typed_.data(), typed_.data(), typed_.data() + typed_.size());
        return traits_type::to_int_type(*gptr());
    }

  private:
    std::vector<std::string> lines_;
    const Screen& screen_;
    size_t next_ = 0;
    std::string typed_;
};

// A prompt left in the output buffer would have the user waiting at a blank screen. The check is
// therefore on what was flushed at each wait, and not on the complete output after the run.
TEST(QuickieSession, ThePromptShowsBeforeEachWaitForALine) {
    const std::string prompt = "        Horse:  ";
    World w;
    GallantFox(w);
    w.AddFillerHorses();
    dbwriter::WriteDatabase(w.folder.path(), w.db);
    // Two names; and past the hundredth name, where the files are loaded
    // ahead and the names at hand looked up on other threads.
    for (const size_t misses : {1u, 120u}) {
        Screen screen;
        std::ostream out(&screen);
        ConsoleText console(out, ConsoleEncoding::kCp437);
        Session session(console, [] { return kToday; });
        std::vector<std::string> lines(misses, "NOBODY");
        lines.push_back("GALLANT FOX");
        Keyboard keyboard(lines, screen);
        std::istream in(&keyboard);
        session.Run(w.folder.path(), in);
        // The names, then the end of input.
        ASSERT_EQ(keyboard.shownAtEachWait.size(), misses + 2) << misses;
        for (size_t i = 0; i < keyboard.shownAtEachWait.size(); ++i) {
            const std::string& shown = keyboard.shownAtEachWait[i];
            ASSERT_GE(shown.size(), prompt.size()) << misses << ", " << i;
            EXPECT_EQ(shown.substr(shown.size() - prompt.size()), prompt) << misses << ", " << i;
        }
        // Gallant Fox's block was on the screen before the last prompt waited.
        EXPECT_NE(keyboard.shownAtEachWait.back().find("GALLANT FOX"), std::string::npos) << misses;
    }
}

// Flushing after each name would give the same text but slow long lists, so the number of flushes
// is what is checked. The second list has 600 names, well past the hundredth.
TEST(QuickieSession, NamesAtHandGoOutInOneFlushAtTheEnd) {
    // From a file every line is at hand: nothing waits, so nothing is flushed
    // before the end, whatever the number of names.
    World w;
    GallantFox(w);
    w.AddFillerHorses();
    dbwriter::WriteDatabase(w.folder.path(), w.db);
    Screen screen;
    std::ostream out(&screen);
    ConsoleText console(out, ConsoleEncoding::kCp437);
    Session session(console, [] { return kToday; });
    std::istringstream in("NOBODY\nGALLANT FOX\ngallant fox\nNOBODY\n\n");
    session.Run(w.folder.path(), in);
    EXPECT_EQ(screen.flushes, 1);
    {
        // A list long enough to be looked up on other threads.
        Screen list;
        std::ostream listOut(&list);
        ConsoleText listConsole(listOut, ConsoleEncoding::kCp437);
        Session listSession(listConsole, [] { return kToday; });
        std::string names;
        for (int i = 0; i < 300; ++i)
            names += "NOBODY\nGALLANT FOX\n";
        std::istringstream listIn(names + "\n");
        listSession.Run(w.folder.path(), listIn);
        EXPECT_EQ(list.flushes, 1);
    }
    // And all of it is shown: five prompts, two blocks, the closing lines.
    size_t prompts = 0;
    for (size_t at = screen.shown.find("Horse:"); at != std::string::npos;
         at = screen.shown.find("Horse:", at + 1))
        ++prompts;
    // One prompt for each of the four names and one for the empty line that ends the run.
    EXPECT_EQ(prompts, 5u);
    EXPECT_EQ(FirstBlock(screen.shown.substr(screen.shown.find("Horse:") + 1)).size(), 10u);
    EXPECT_EQ(screen.shown.substr(screen.shown.size() - 20), "\n\n        Horse:  \n\n");
}

// Opening the files succeeds here, so the error has to travel out of the lookup and through Run.
// The exception must also name the file with its folder, as the program's error line relies on
// that.
TEST(QuickieOutput, AFileThatFailsDuringALookupIsAnIoError) {
    World w;
    GallantFox(w);
    w.AddFillerHorses();
    dbwriter::WriteDatabase(w.folder.path(), w.db);
    // Cut CHART.IDX after the first race's header: the walk reads past its end.
    std::filesystem::resize_file(w.folder.path() + "CHART.IDX", 64);
    std::ostringstream out;
    ConsoleText console(out, ConsoleEncoding::kUtf8);
    Session session(console, [] { return kToday; });
    std::istringstream in("GALLANT FOX\n");
    try {
        session.Run(w.folder.path(), in);
        FAIL() << "a cut chart file went unnoticed";
    } catch (const IoError& e) {
        EXPECT_EQ(e.file(), w.folder.path() + "CHART.IDX");
    }
}

#ifndef _WIN32
// The program itself: options, exit status and the one-line error report.
// (The Windows build's program is compared byte for byte with this one's
// by scripts/compare-quickie.sh.)
struct ProgramRun {
    // Stays at -1 when the program didn't exit by itself, for example when a signal ended it, so a
    // crash can't be taken for an expected status.
    int status = -1;
    std::string out;
    std::string err;
};

ProgramRun RunProgram(const std::string& args, const std::string& input) {
    testing::TempFolder scratch;
    // The temporary stream is closed at the end of this statement, so the input is on disk before
    // the command reads it.
    std::ofstream(scratch.path() + "in") << input;
    // The command goes through the shell, which splits args at spaces; that lets one string carry
    // several options, but a folder name with a space in it would come apart.
    const std::string command = std::string(QUICKIE_PROGRAM) + " " + args + " <" + scratch.path() +
                                "in >" + scratch.path() + "out 2>" + scratch.path() + "err";
    ProgramRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    auto slurp = [&](const char* name) {
        std::ifstream file(scratch.path() + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    run.out = slurp("out");
    run.err = slurp("err");
    return run;
}

size_t NonEmptyLines(const std::string& text) {
    size_t n = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        n += !line.empty();
    return n;
}

// Help that was asked for goes to standard output with status 0. A wrong option gives status 2,
// and both its name and the usage go to standard error, leaving standard output empty for whoever
// reads it.
TEST(QuickieProgram, OptionsAndUsage) {
    const ProgramRun help = RunProgram("--help", "");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: Quickie"), std::string::npos);
    EXPECT_EQ(help.err, "");

    const ProgramRun bad = RunProgram("--colour", "");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("--colour"), std::string::npos);
    EXPECT_NE(bad.err.find("Usage: Quickie"), std::string::npos);
    EXPECT_EQ(bad.out, "");
}

// The header record of one of Gallant Fox's races, as the map has it.
int32_t HeaderOf(const std::string& folder, uint16_t day, uint16_t race) {
    Charts charts;
    charts.OpenChartFiles(folder);
    Record32 record;
    return charts.FindRace(MakeChartKey(day, kAqu, race, 0), 5, record);
}

// Damage to a database folder: one field of record n of file set to value.
template <typename Field, size_t N>
std::function<void(const std::string&)> SetField(const char* file, uint64_t n,
                                                 typename Field::Value value) {
    return [=](const std::string& folder) {
        dbwriter::PatchRecord<N>(
            folder + file, n, [&](std::array<uint8_t, N>& record) { Field::Put(record, value); });
    };
}

// Each case damages a fresh copy of one database. Where the damage can't be worked around, the
// program must end with status 1 and a single line naming the file with its full path; the cycle
// of links is the case that must still print a block.
TEST(QuickieProgram, BrokenDatabasesEndWithOneLineAndStatusOne) {
    World w;
    GallantFox(w);
    w.AddFillerHorses();
    using Damage = std::function<void(const std::string& folder)>;
    struct Case {
        const char* what;
        Damage damage;
        const char* file;             // named on standard error; none for a defined block
        const char* shape = nullptr;  // of the block printed, where it says more than the status
    };
    const uint16_t lastRace = Day(2020, 3, 14);
    const Case cases[] = {
        {"missing folder", nullptr, "CHART.MAP"},
        {"missing horse map",
         [](const std::string& f) { std::filesystem::remove(f + "HORSE.MAP"); }, "HORSE.MAP"},
        {"missing trainer index",
         [](const std::string& f) { std::filesystem::remove(f + "trainer.IDX"); }, "trainer.IDX"},
        {"empty chart map",
         [](const std::string& f) { std::filesystem::resize_file(f + "CHART.MAP", 0); },
         "CHART.MAP"},
        {"empty horse index",
         [](const std::string& f) { std::filesystem::resize_file(f + "HORSE.IDX", 0); },
         "HORSE.IDX"},
        {"chart file cut mid-record",
         [](const std::string& f) { std::filesystem::resize_file(f + "CHART.IDX", 70); },
         "CHART.IDX"},
        {"chart map N1 beyond the file",
         SetField<chart_map_header::FirstRunCount, 8>(kChartMapFile, 0, 1000), "CHART.MAP"},
        {"chart map N1 negative",
         SetField<chart_map_header::FirstRunCount, 8>(kChartMapFile, 0, -2), "CHART.MAP"},
        {"chart map N2 beyond the file",
         SetField<chart_map_header::SecondRunCount, 8>(kChartMapFile, 0, 70000), "CHART.MAP"},
        {"chart map N2 negative",
         SetField<chart_map_header::SecondRunCount, 8>(kChartMapFile, 0, -3), "CHART.MAP"},
        {"horse index N1 beyond the file",
         SetField<horse_index_header::FirstRunCount, 32>(kHorseIndexFile, 0, 5000), "HORSE.IDX"},
        {"horse index N1 negative",
         SetField<horse_index_header::FirstRunCount, 32>(kHorseIndexFile, 0, -7), "HORSE.IDX"},
        {"a map entry beyond CHART.IDX",
         [&](const std::string& f) {
             const int32_t header = HeaderOf(f, lastRace, 5);
             // The map is sorted: the newest race is its last record.
             dbwriter::PatchRecord<8>(f + kChartMapFile, 3, [&](MapRecord& entry) {
                 chart_map_entry::HeaderRecord::Put(entry, header + 100000);
             });
         },
         "CHART.IDX"},
        {"a starter count past the end of the file",
         [&](const std::string& f) {
             const int32_t header = HeaderOf(f, lastRace, 5);
             // The file has 15 starters in all, so reading 250 after this header runs past its
             // end.
             dbwriter::PatchRecord<32>(f + kChartIndexFile, static_cast<uint64_t>(header),
                                       [](Record32& r) { chart_header::Starters::Put(r, 250); });
         },
         "CHART.IDX"},
        {"previous-race links that form a cycle: seven races at most",
         [&](const std::string& f) {
             // The oldest race's starter links back to the newest race.
             const int32_t header = HeaderOf(f, Day(2019, 11, 5), 7);
             // The last argument is the place, 2, where Gallant Fox finished in that race, so the
             // link leads back to its own starter and closes the circle.
             const ChartKey newest = MakeChartKey(lastRace, kAqu, 5, 2);
             dbwriter::PatchRecord<32>(
                 f + kChartIndexFile, static_cast<uint64_t>(header + 3),
                 [&](Record32& starter) { chart_starter::PreviousKey::Put(starter, newest); });
         },
         nullptr,
         // The race list holds seven races; the line limit shows fewer:
         // A A A B B, then C at the limit.
         "HGGGRGRGRGRGGGRGGGTRB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TempFolder folder;
        // The subfolder isn't there until WriteDatabase is called, so a case without damage runs
        // on a folder that doesn't exist.
        std::string prefix = folder.path() + "db/";
        if (c.damage) {
            dbwriter::WriteDatabase(prefix, w.db);
            c.damage(prefix);
        }
        const ProgramRun run = RunProgram("--encoding=cp437 " + prefix, "GALLANT FOX\n");
        if (c.file) {
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(NonEmptyLines(run.err), 1u) << run.err;
            EXPECT_NE(run.err.find(prefix + c.file), std::string::npos) << run.err;
        } else {
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(run.err, "");
        }
        if (c.shape) {
            EXPECT_EQ(Shape(FirstBlock(run.out)), c.shape);
        }
    }
}

// The program gets no date from the test, yet its first lines can be compared exactly, since the
// date shown comes from the newest race in the charts. Those lines are 24 characters long, line
// breaks included.
TEST(QuickieProgram, PrintsTheDatabasesDateAndEndsWithStatusZero) {
    World w;
    GallantFox(w);
    w.AddFillerHorses();
    testing::TempFolder folder;
    dbwriter::WriteDatabase(folder.path(), w.db);
    const ProgramRun run = RunProgram("--encoding=cp437 " + folder.path(), "NOBODY\n\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.substr(0, 24), "\n\n    Sat 14-Mar-2020\n\n\n");
}

#endif  // _WIN32

}  // namespace
}  // namespace racelens::quickie
