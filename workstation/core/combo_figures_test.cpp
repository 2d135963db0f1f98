#include "core/combo_figures.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/combo_lines.h"
#include "core/racing_database.h"
#include "temp_folder.h"
#include "testing/test_database.h"
#include "writer.h"

namespace racelens::workstation {
namespace {

using testing::Day;

// A race of one day at Aqueduct (track 2) whose starters finish in the
// order given.
dbwriter::RaceDescription Race(uint16_t day, std::vector<dbwriter::StarterDescription> starters) {
    dbwriter::RaceDescription race;
    race.day = day;
    race.track = 2;
    race.starters = std::move(starters);
    return race;
}

// ASHBY THOMAS (trainer 1) trains ARCTIC WREN, BRASS KNOT and COPPER
// KETTLE; BELL MARGARET (2) trained ARCTIC WREN once, when DUNN ELLEN (2)
// rode it; she rides BRASS KNOT, and CROSS DANIEL (1) ARCTIC WREN.
//
// ARCTIC WREN, newest first: 4th, 3rd, 1st and 2nd for ASHBY THOMAS, a
// dead heat shown as 1st in second place of the order for him, and a win
// for BELL MARGARET: 6 races, 3 wins, 5 for ASHBY THOMAS with 2 wins and
// 4 in the first three.
// BRASS KNOT: 32 races for ASHBY THOMAS, won the two oldest only: the 30
// newest count, none of them a win.
// COPPER KETTLE: never raced.
dbwriter::DatabaseDescription Stable() {
    dbwriter::DatabaseDescription db;
    db.trainers = {{"ASHBY THOMAS", 1}, {"BELL MARGARET", 2, false, std::vector<uint32_t>{1}}};
    db.jockeys = {{"CROSS DANIEL", 1, false, std::vector<uint32_t>{1}},
                  {"DUNN ELLEN", 2, false, std::vector<uint32_t>{2, 1, 3}}};
    db.horses = {{"ARCTIC WREN", 1, 1, 1, 37},
                 {"BRASS KNOT", 2, 1, 1, 36},
                 {"COPPER KETTLE", 3, 1, 2, 37},
                 {"DAPPLE", 100, 2, 2, 36}};
    const uint16_t start = Day(2019, 1, 7);
    // ARCTIC WREN's races, oldest first; DAPPLE and horses that the
    // horse files lack fill the other places.
    const dbwriter::StarterDescription dummy{100, 2, 2};
    const dbwriter::StarterDescription other1{101, 2, 2};
    const dbwriter::StarterDescription other2{102, 2, 2};
    const dbwriter::StarterDescription wren{1, 1, 1};
    const dbwriter::StarterDescription wrenForBell{1, 2, 2};
    dbwriter::StarterDescription deadHeat{1, 1, 1};
    deadHeat.shownPosition = 1;
    db.races.push_back(Race(start, {wrenForBell, dummy}));
    db.races.push_back(Race(start + 7, {dummy, deadHeat}));
    db.races.push_back(Race(start + 14, {dummy, wren}));
    db.races.push_back(Race(start + 21, {wren, dummy}));
    db.races.push_back(Race(start + 28, {dummy, other1, wren}));
    db.races.push_back(Race(start + 35, {dummy, other1, other2, wren}));
    // BRASS KNOT's, a week apart from the next day on.
    const dbwriter::StarterDescription brass{2, 1, 2};
    for (uint16_t k = 0; k < 32; ++k)
        db.races.push_back(Race(static_cast<uint16_t>(start + 1 + 7 * k),
                                k < 2 ? std::vector{brass, dummy} : std::vector{dummy, brass}));
    return db;
}

class ComboFiguresTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dbwriter::WriteDatabase(folder.path(), Stable());
        StartDatabase(database, folder.path(), Day(2020, 3, 20));
    }

    racelens::testing::TempFolder folder;
    RacingDatabase database;
};

TEST_F(ComboFiguresTest, EachHorsesRacesWithThePerson) {
    struct Case {
        const char* what;
        PersonKind kind;
        uint16_t person;
        std::vector<ComboFigures> figures;  // wins, starts, wins with, in the money
    };
    const Case cases[] = {
        {"ASHBY THOMAS's horses: the dead heat wins, BELL MARGARET's win counts only as a win",
         PersonKind::kTrainer,
         1,
         {{3, 5, 2, 4}, {0, 30, 0, 30}, {0, 0, 0, 0}}},
        {"BELL MARGARET's one race with ARCTIC WREN, a win",
         PersonKind::kTrainer,
         2,
         {{3, 1, 1, 1}}},
        {"CROSS DANIEL rode ARCTIC WREN five times", PersonKind::kJockey, 1, {{3, 5, 2, 4}}},
        {"DUNN ELLEN rode BRASS KNOT throughout and ARCTIC WREN once",
         PersonKind::kJockey,
         2,
         {{0, 30, 0, 30}, {3, 1, 1, 1}, {0, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        const ComboTable table = BuildComboTable(database, c.kind, c.person, 0);
        ASSERT_GE(table.lines.size(), c.figures.size()) << c.what;
        for (size_t i = 0; i < c.figures.size(); ++i) {
            const ComboFigures& got = table.lines[i].figures;
            const ComboFigures& want = c.figures[i];
            const std::string at = std::string(c.what) + ", " + table.lines[i].horseName;
            EXPECT_EQ(got.wins, want.wins) << at;
            EXPECT_EQ(got.starts, want.starts) << at;
            EXPECT_EQ(got.personWins, want.personWins) << at;
            EXPECT_EQ(got.inTheMoney, want.inTheMoney) << at;
        }
    }
}

TEST_F(ComboFiguresTest, TheSummaryOfTheShownHorses) {
    const ComboTable table = BuildComboTable(database, PersonKind::kTrainer, 1, 0);
    const ComboSummary all = Summarize(table.lines);
    EXPECT_EQ(all.horses, 3u);
    EXPECT_EQ(all.starts, 35u);
    EXPECT_EQ(all.wins, 2u);
    EXPECT_EQ(all.inTheMoney, 34u);
    EXPECT_EQ(ComboSummaryText(all),
              "Horses    3   Starts    35   Wins    2   Win %   5.7   In the money %  97.1");
    const ComboSummary none = Summarize({});
    EXPECT_EQ(ComboSummaryText(none),
              "Horses    0   Starts     0   Wins    0   Win %     -   In the money %     -");
}

TEST(ComboSummaryLinesTest, EachSaysWhatItCountsWithTheFiguresInOneColumn) {
    const ComboSummary some{2, 12, 3, 7};
    const std::string listed = ListedSummaryText(some);
    const std::string trainer = RecordSummaryText(PersonKind::kTrainer, some);
    const std::string jockey = RecordSummaryText(PersonKind::kJockey, some);
    EXPECT_EQ(listed, "Listed horses, 30 newest races  "
                      "Horses    2   Starts    12   Wins    3   Win %  25.0   In the money %  58.3");
    EXPECT_EQ(trainer.substr(0, 32), "All starts with this trainer    ");
    EXPECT_EQ(jockey.substr(0, 32), "All starts with this jockey     ");
    EXPECT_EQ(trainer.substr(32), listed.substr(32));
    EXPECT_EQ(jockey.substr(32), listed.substr(32));
}

TEST(ComboPercentTest, TenthsRoundedHalfUp) {
    struct Case {
        const char* what;
        size_t part;
        size_t starts;
        const char* text;
    };
    const Case cases[] = {
        {"a sixth", 1, 6, "16.7"},         {"a third", 1, 3, "33.3"}, {"an eighth", 1, 8, "12.5"},
        {"a half tenth up", 1, 16, "6.3"}, {"all", 30, 30, "100.0"},  {"none", 0, 7, "0.0"},
        {"no starts", 0, 0, "-"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PercentText(c.part, c.starts), c.text) << c.what;
}

}  // namespace
}  // namespace racelens::workstation
