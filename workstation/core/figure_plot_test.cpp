/*
 * Checks the plot layout with graphs built by hand, without a database or a window. PointOn and
 * GraphOf make the input, and all layouts use the same rectangle, so the expected positions can be
 * worked out on paper: 5 units for each figure upwards, and 600 units across for the range of days
 * including its room. The tests go from the scales and ticks to the lines, legend and base figure,
 * and end with finding the point under the mouse.
 */
#include "core/figure_plot.h"

#include <gtest/gtest.h>

#include "testing/test_database.h"

namespace racelens::workstation {
namespace {

using testing::Day;

// 600 wide and 300 high, from (50, 20): a figure of 60 is at y 20, 0 at 320.
const PlotRect kArea{50, 20, 600, 300};

// Takes year, month, day, while CalendarDate is filled as month, day, year. The slot and the hover
// text keep their defaults, as the layout does not read them.
FigurePoint PointOn(uint16_t year, uint16_t month, uint16_t day, int figure,
                    RaceSurface surface = RaceSurface::kDirt, bool offTrack = false) {
    FigurePoint point;
    point.day = Day(year, month, day);
    point.date = {month, day, year};
    point.figure = figure;
    point.surface = surface;
    point.offTrack = offTrack;
    return point;
}

// A graph of points, oldest first, joined in one run.
FigureGraph GraphOf(std::vector<FigurePoint> points) {
    FigureGraph graph;
    graph.points = std::move(points);
    std::vector<size_t> run;
    for (size_t i = 0; i < graph.points.size(); ++i)
        run.push_back(i);
    // Without points there is no run at all, rather than one empty run, which would give the plot
    // an empty line.
    if (!run.empty()) graph.runs.push_back(run);
    return graph;
}

std::vector<std::string> LabelsOf(const FigurePlot& plot) {
    std::vector<std::string> labels;
    for (const DateTick& tick : plot.dateTicks)
        labels.push_back(tick.label);
    return labels;
}

// Each x is the room in days times 600 over the whole range, measured from the left edge at 50 or
// back from the right edge at 650. Each y is 320 less 5 for each figure: 45 gives 320 - 225 = 95.
TEST(FigurePlotTest, PointsStandAtTheirDayAndFigure) {
    struct Case {
        const char* what;
        std::vector<FigurePoint> points;
        std::vector<PlotPosition> expected;
    };
    const Case cases[] = {
        // 300 days and 10 of room either side: 320 days over 600.
        {"300 days apart get 10 days of room either side",
         {PointOn(2025, 1, 1, 0), PointOn(2025, 10, 28, 60)},
         {{50 + 10 * 600.0 / 320, 320}, {650 - 10 * 600.0 / 320, 20}}},
        // 600 days, a thirtieth of them (20) of room: 640 days over 600.
        {"600 days apart get a thirtieth of room either side",
         {PointOn(2025, 1, 1, 30), PointOn(2026, 8, 24, 45)},
         {{50 + 20 * 600.0 / 640, 170}, {650 - 20 * 600.0 / 640, 95}}},
        {"a lone point stands in the middle", {PointOn(2026, 3, 15, 15)}, {{350, 245}}},
        {"a point halfway between two",
         {PointOn(2026, 1, 1, 10), PointOn(2026, 1, 11, 20), PointOn(2026, 1, 21, 30)},
         {{50 + 10 * 600.0 / 40, 270}, {350, 220}, {650 - 10 * 600.0 / 40, 170}}},
    };
    for (const Case& c : cases) {
        const FigurePlot plot = LayOutFigurePlot(GraphOf(c.points), kArea, 8);
        // A wrong count ends the test here, before the loop indexes both lists.
        ASSERT_EQ(plot.points.size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_DOUBLE_EQ(plot.points[i].x, c.expected[i].x) << c.what << ", point " << i;
            EXPECT_DOUBLE_EQ(plot.points[i].y, c.expected[i].y) << c.what << ", point " << i;
        }
    }
}

TEST(FigurePlotTest, FiguresRunFromNoughtToSixtyWithATickEveryTen) {
    // The graph without points leaves the layout early and the other goes through all of it; both
    // must have the same figure ticks.
    for (const FigureGraph& graph : {FigureGraph{}, GraphOf({PointOn(2026, 3, 15, 15)})}) {
        const FigurePlot plot = LayOutFigurePlot(graph, kArea, 8);
        ASSERT_EQ(plot.figureTicks.size(), 7u);
        for (size_t i = 0; i < 7; ++i) {
            EXPECT_EQ(plot.figureTicks[i].figure, int(i) * 10);
            EXPECT_EQ(plot.figureTicks[i].label, std::to_string(i * 10));
            // Ten figures are a sixth of the height of 300, so the ticks are 50 apart, going up
            // from 320.
            EXPECT_DOUBLE_EQ(plot.figureTicks[i].y, 320 - 50.0 * double(i));
        }
    }
}

// The steps are tried from the shortest until the ticks fit. Half a year has six month starts;
// with room for four, every second month gives three, and with room for two, every third month
// gives January and April.
TEST(FigurePlotTest, DateTicksFallOnTheFirstOfMonthsAsManyAsFit) {
    struct Case {
        const char* what;
        std::vector<FigurePoint> points;
        int mostTicks;
        std::vector<std::string> labels;
    };
    const std::vector<FigurePoint> halfYear = {PointOn(2026, 1, 10, 20), PointOn(2026, 6, 20, 30)};
    // These are 668 days apart, so the room is about 22 days and the range starts after 1 Jan
    // 2025. Steps of one, two and three months give 23, 11 and 7 ticks; six months give the three
    // expected. With one tick allowed, the step of twelve months leaves only January 2026.
    const std::vector<FigurePoint> twoYears = {PointOn(2025, 2, 1, 20), PointOn(2026, 12, 1, 30)};
    const Case cases[] = {
        {"every month when eight fit",
         halfYear,
         8,
         {"Jan 2026", "Feb 2026", "Mar 2026", "Apr 2026", "May 2026", "Jun 2026"}},
        {"every second month when four fit", halfYear, 4, {"Jan 2026", "Mar 2026", "May 2026"}},
        {"every third month when two fit", halfYear, 2, {"Jan 2026", "Apr 2026"}},
        {"half years over two years, three fitting",
         twoYears,
         3,
         {"Jul 2025", "Jan 2026", "Jul 2026"}},
        {"one tick at the least", twoYears, 0, {"Jan 2026"}},
        {"the races' days when no month begins in the range",
         {PointOn(2026, 3, 12, 20), PointOn(2026, 3, 15, 30)},
         8,
         {"12 Mar 2026", "15 Mar 2026"}},
        {"a lone race's day", {PointOn(2026, 12, 15, 20)}, 8, {"15 Dec 2026"}},
    };
    for (const Case& c : cases) {
        const FigurePlot plot = LayOutFigurePlot(GraphOf(c.points), kArea, c.mostTicks);
        EXPECT_EQ(LabelsOf(plot), c.labels) << c.what;
        // The range reaches beyond the races, so a tick may lie outside the points, but not
        // outside the rectangle or the range of days.
        for (const DateTick& tick : plot.dateTicks) {
            EXPECT_GE(tick.x, kArea.left) << c.what << ", " << tick.label;
            EXPECT_LE(tick.x, kArea.right()) << c.what << ", " << tick.label;
            EXPECT_GE(tick.day, plot.firstDay) << c.what << ", " << tick.label;
            EXPECT_LE(tick.day, plot.lastDay) << c.what << ", " << tick.label;
        }
    }
}

// The range starts on 31 Dec 2025, ten days before the first race, so the ticks begin with January
// and April is at index 3.
TEST(FigurePlotTest, ATickAndAPointOfTheSameDayShareTheirPlace) {
    const FigurePlot plot = LayOutFigurePlot(
        GraphOf({PointOn(2026, 1, 10, 20), PointOn(2026, 4, 1, 25), PointOn(2026, 6, 20, 30)}),
        kArea, 8);
    ASSERT_EQ(plot.dateTicks.size(), 6u);
    EXPECT_EQ(plot.dateTicks[3].label, "Apr 2026");
    EXPECT_EQ(plot.dateTicks[3].day, Day(2026, 4, 1));
    EXPECT_DOUBLE_EQ(plot.dateTicks[3].x, plot.points[1].x);
}

TEST(FigurePlotTest, EachRunIsALineThroughItsPoints) {
    FigureGraph graph = GraphOf({PointOn(2025, 1, 1, 10), PointOn(2025, 6, 1, 20),
                                 PointOn(2025, 6, 20, 30), PointOn(2025, 7, 5, 40)});
    // Set by hand in place of the single run from GraphOf: the layout follows the runs it is given
    // and does not measure layoffs itself. The lone first point still gets its own line of one
    // position.
    graph.runs = {{0}, {1, 2, 3}};
    const FigurePlot plot = LayOutFigurePlot(graph, kArea, 8);
    const std::vector<std::vector<PlotPosition>> lines = {
        {plot.points[0]}, {plot.points[1], plot.points[2], plot.points[3]}};
    EXPECT_EQ(plot.lines, lines);
}

// The second case has its races in the order artificial, turf, dirt, to show that the legend keeps
// its own order. The last has a base figure but no point, and the legend stays empty.
TEST(FigurePlotTest, TheLegendNamesWhatTheGraphHas) {
    struct Case {
        const char* what;
        std::vector<FigurePoint> points;
        std::optional<int> base;
        std::vector<LegendEntry> legend;
    };
    const Case cases[] = {
        {"dirt only, no base figure",
         {PointOn(2026, 1, 1, 20)},
         std::nullopt,
         {{LegendMark::kFigureLine, "Figures"}, {LegendMark::kDirt, "Dirt"}}},
        {"every surface, an off track and a base figure",
         {PointOn(2026, 1, 1, 20, RaceSurface::kArtificial),
          PointOn(2026, 2, 1, 20, RaceSurface::kTurf, true), PointOn(2026, 3, 1, 20)},
         29,
         {{LegendMark::kBaseFigure, "Base figure 29"},
          {LegendMark::kFigureLine, "Figures"},
          {LegendMark::kDirt, "Dirt"},
          {LegendMark::kTurf, "Turf"},
          {LegendMark::kArtificial, "Artificial"},
          {LegendMark::kOffTrack, "Off track"}}},
        {"no point, no legend", {}, 29, {}},
    };
    for (const Case& c : cases) {
        FigureGraph graph = GraphOf(c.points);
        graph.baseFigure = c.base;
        EXPECT_EQ(LayOutFigurePlot(graph, kArea, 8).legend, c.legend) << c.what;
    }
}

// Figure 30 is half the height, at y 170. A base figure of 0 is a value like the others and lies
// on the bottom edge, while a missing one leaves baseY unset.
TEST(FigurePlotTest, TheBaseFigureIsALineAtItsHeight) {
    FigureGraph graph = GraphOf({PointOn(2026, 1, 1, 20)});
    EXPECT_EQ(LayOutFigurePlot(graph, kArea, 8).baseY, std::nullopt);
    graph.baseFigure = 30;
    EXPECT_EQ(LayOutFigurePlot(graph, kArea, 8).baseY, 170.0);
    graph.baseFigure = 0;
    EXPECT_EQ(LayOutFigurePlot(graph, kArea, 8).baseY, 320.0);
}

// PointAt has nothing to search here and gives -1, even with a long reach over the middle of the
// plot.
TEST(FigurePlotTest, WithoutPointsOnlyTheFiguresAreLaidOut) {
    const FigurePlot plot = LayOutFigurePlot(FigureGraph{}, kArea, 8);
    EXPECT_TRUE(plot.points.empty());
    EXPECT_TRUE(plot.lines.empty());
    EXPECT_TRUE(plot.dateTicks.empty());
    EXPECT_EQ(plot.baseY, std::nullopt);
    EXPECT_EQ(PointAt(plot, {350, 170}, 100), -1);
}

// All three points are in one run, and the two on the same day stand one above the other, 50
// apart, so a mouse between them tells the nearest and the tie apart.
TEST(FigurePlotTest, ThePointUnderTheMouseIsTheNearestWithinReach) {
    // Points at x 50 + 15 * (10 + days) over 40 days: (200, 220), (500, 220)
    // and (500, 170), the last two on the same day.
    const FigurePlot plot = LayOutFigurePlot(
        GraphOf({PointOn(2026, 1, 1, 20), PointOn(2026, 1, 21, 20), PointOn(2026, 1, 21, 30)}),
        kArea, 8);
    // The cases below are worked out from these positions, so the test stops if one of them
    // differs.
    ASSERT_EQ(plot.points[0], (PlotPosition{200, 220}));
    ASSERT_EQ(plot.points[1], (PlotPosition{500, 220}));
    ASSERT_EQ(plot.points[2], (PlotPosition{500, 170}));
    struct Case {
        const char* what;
        PlotPosition at;
        double reach;
        int point;
    };
    // (203, 224) is 3 across and 4 down from the first point, a distance of 5. At y 195 both
    // points of the last day are 25 away and the later index wins; one unit up or down makes it 24
    // against 26.
    const Case cases[] = {
        {"on a point", {200, 220}, 6, 0},
        {"within reach of it", {203, 224}, 6, 0},
        {"just at the reach", {206, 220}, 6, 0},
        {"beyond the reach", {206.5, 220}, 6, -1},
        {"between two, nearer the upper", {500, 194}, 30, 2},
        {"halfway between two: the newer", {500, 195}, 30, 2},
        {"between two, nearer the lower", {500, 196}, 30, 1},
        {"far from all", {600, 50}, 30, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointAt(plot, c.at, c.reach), c.point) << c.what;
}

}  // namespace
}  // namespace racelens::workstation
