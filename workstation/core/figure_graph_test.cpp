/*
 * Checks the figure graphs of several horses against a small database that is written to a
 * temporary folder once for the whole suite. GraphOf shows a horse through the past performances
 * view, which fills a race list, and then reads the graph from that list, so a wrong result can
 * come from either step. The open database is shared by the tests, while the screen, race list and
 * history are new for each graph. One graph of a single point is built by hand, to check the
 * wording for one race.
 */
#include "core/figure_graph.h"

#include <gtest/gtest.h>

#include "core/past_performances.h"
#include "temp_folder.h"
#include "testing/test_database.h"
#include "writer.h"

namespace racelens::workstation {
namespace {

using testing::Day;

// A fixed day, so that the results do not depend on when the tests run: ten days after the newest
// race of GRAPHED.
const uint16_t kToday = Day(2020, 3, 20);

// The view needs a picker; this one answers each request with no choice, so that no test waits for
// a user.
class NoPicker : public HorseNamePicker {
  public:
    std::optional<std::string> ChooseHorse(int64_t) override { return std::nullopt; }
};

class FigureGraphTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder_ = new racelens::testing::TempFolder;
        // The files have to be there before the database is started on the same folder.
        dbwriter::WriteDatabase(folder_->path(), testing::FigureDatabase());
        database_ = new RacingDatabase;
        StartDatabase(*database_, folder_->path(), kToday);
    }
    static void TearDownTestSuite() {
        // Set-up in reverse: the database is closed and deleted while its folder still exists.
        database_->Close();
        delete database_;
        delete folder_;
    }

    // The graph of a horse after show horse has filled the race list.
    static FigureGraph GraphOf(const std::string& name) {
        TextScreen screen;
        // A new list for each call, so that no race of an earlier horse is left in it.
        RaceList races;
        CurrentHorse current;
        HistoryList history;
        NoPicker picker;
        PastPerformances view({*database_, screen, races, current, history, picker});
        // Has to run before the graph is read, since the list is empty until then.
        view.ShowHorse({name, 0});
        return ReadFigureGraph(*database_, races);
    }

    static racelens::testing::TempFolder* folder_;
    static RacingDatabase* database_;
};

racelens::testing::TempFolder* FigureGraphTest::folder_ = nullptr;
RacingDatabase* FigureGraphTest::database_ = nullptr;

// Slot 1 is the newest race, so the slots fall as the points go forward in time. Slots 6 and 3 are
// skipped: they hold the races of 20 Nov and 10 Feb, which have no figure.
TEST_F(FigureGraphTest, PointsAreTheRacesWithAFigureOldestFirst) {
    const FigureGraph graph = GraphOf("GRAPHED");
    struct Expected {
        const char* what;
        int slot;
        CalendarDate date;
        int figure;
        RaceSurface surface;
        bool offTrack;
    };
    const Expected expected[] = {
        {"the oldest race", 7, {10, 11, 2019}, 40, RaceSurface::kDirt, false},
        {"a muddy dirt race", 5, {12, 1, 2019}, 20, RaceSurface::kDirt, true},
        {"a sloppy artificial race", 4, {1, 20, 2020}, 15, RaceSurface::kArtificial, true},
        {"a turf race", 2, {2, 25, 2020}, 25, RaceSurface::kTurf, false},
        {"the newest race", 1, {3, 10, 2020}, 30, RaceSurface::kDirt, false},
    };
    // Stops the test on a wrong count, because the loop indexes both lists together.
    ASSERT_EQ(graph.points.size(), std::size(expected));
    for (size_t i = 0; i < graph.points.size(); ++i) {
        const FigurePoint& p = graph.points[i];
        const Expected& e = expected[i];
        EXPECT_EQ(p.slot, e.slot) << e.what;
        EXPECT_EQ(p.date, e.date) << e.what;
        EXPECT_EQ(p.day, Day(e.date.year, e.date.month, e.date.day)) << e.what;
        EXPECT_EQ(p.figure, e.figure) << e.what;
        EXPECT_EQ(p.surface, e.surface) << e.what;
        EXPECT_EQ(p.offTrack, e.offTrack) << e.what;
    }
    EXPECT_EQ(graph.horseName, "GRAPHED");
    EXPECT_TRUE(graph.emptyText.empty());
}

// The gaps are counted between races, not between points. The points of 20 Jan and 25 Feb are 36
// days apart and would be split if the race of 10 Feb between them were ignored.
TEST_F(FigureGraphTest, ALayoffBreaksTheLineEvenAcrossARaceWithoutAFigure) {
    const FigureGraph graph = GraphOf("GRAPHED");
    // 40 days before the race without a figure of 20 Nov, 50 before 20 Jan;
    // 21, 15 and 14 days join the last three points across the race of 10 Feb.
    const std::vector<std::vector<size_t>> runs = {{0}, {1}, {2, 3, 4}};
    EXPECT_EQ(graph.runs, runs);
}

// The base figure is not the figure of the newest point: for GRAPHED that point has 30, but the
// base is 20.
TEST_F(FigureGraphTest, BaseFigureIsTheNewestRaceFigureThatHasAValue) {
    struct Case {
        const char* what;
        const char* horse;
        std::optional<int> base;
    };
    const Case cases[] = {
        {"the newest race's own", "GRAPHED", 20},                 // (0 + 80) / 4
        {"the newest has none: the next", "NEWEST WITHOUT", 30},  // (40 + 80) / 4
        {"no race at all", "NEVER RAN", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GraphOf(c.horse).baseFigure, c.base) << c.what;
}

// The finishes cover the endings st, nd and th, with 11th as the case that must not become 11st.
TEST_F(FigureGraphTest, AHoverTellsDateTrackRaceDistanceFinishAndFigure) {
    const FigureGraph graph = GraphOf("GRAPHED");
    const std::vector<std::string> sloppy = {"Mon 20-Jan-2020", "Aqueduct race 4",
                                             "6.0 furlongs, artificial, slop", "finished 11th",
                                             "figure 15"};
    EXPECT_EQ(graph.points[2].tip, sloppy);
    EXPECT_EQ(graph.points[4].tip[3], "finished 2nd");
    EXPECT_EQ(graph.points[3].tip[2], "6.0 furlongs, turf, firm");
    EXPECT_EQ(graph.points[3].tip[3], "finished 1st");
}

TEST_F(FigureGraphTest, WithoutAPointTheGraphSaysWhy) {
    struct Case {
        const char* what;
        const char* horse;
        const char* text;
    };
    const Case cases[] = {
        {"a horse that never raced", "NEVER RAN", "NEVER RAN has no races in the database."},
        {"only races without a figure", "NO FIGURES", "NO FIGURES has no race with a figure."},
        {"no horse shown", "", "No horse has been shown yet: look one up first."},
    };
    for (const Case& c : cases) {
        const FigureGraph graph = GraphOf(c.horse);
        EXPECT_TRUE(graph.points.empty()) << c.what;
        EXPECT_TRUE(graph.runs.empty()) << c.what;
        EXPECT_EQ(graph.emptyText, c.text) << c.what;
    }
}

TEST_F(FigureGraphTest, TheDescriptionNamesTheHorseItsRacesAndBaseFigure) {
    struct Case {
        const char* what;
        const char* horse;
        const char* text;
    };
    const Case cases[] = {
        {"races with figures", "GRAPHED",
         "Figures of GRAPHED in 5 races from Fri 11-Oct-2019 to Tue 10-Mar-2020, base figure 20"},
        {"no point: why", "NO FIGURES", "NO FIGURES has no race with a figure."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GraphDescription(GraphOf(c.horse)), c.text) << c.what;

    // With one point the text has a single date and the singular «race», and without a base figure
    // it ends there. Only day is set, so the date in the text has to come from day, not from the
    // date field.
    FigureGraph one;
    one.horseName = "LONE";
    one.points.resize(1);
    one.points[0].day = testing::Day(2026, 12, 13);
    EXPECT_EQ(GraphDescription(one), "Figures of LONE in 1 race on Sun 13-Dec-2026");
}

}  // namespace
}  // namespace racelens::workstation
