/*
 * Turns a figure graph into positions inside a rectangle. The figure scale is fixed and comes
 * first; the day scale is then taken from the first and last points, and the ticks, points, lines
 * and base figure are all placed through the same two conversions, so they agree with each other.
 * The lines are copied from the placed points, which therefore have to be laid out before them.
 * PointAt later searches those same positions for the mouse.
 */
#include "core/figure_plot.h"

#include <algorithm>
#include <cmath>

#include "utilities.h"

namespace racelens::workstation {

namespace {

// Days are held in 16 bits; keeping the range's end at or below this lets MonthStarts cast it back
// without overflow.
constexpr double kHighestDay = UINT16_MAX;

// Month ticks every so many months, the first that fits the room.
constexpr int kMonthSteps[] = {1, 2, 3, 6, 12, 24, 60, 120};

// From «Sun 01-Mar-2026».
std::string MonthLabel(uint16_t day) {
    // The month stands at index 7 and the year at index 11, which gives «Mar 2026».
    const std::string text = LongDateText(day);
    return text.substr(7, 3) + " " + text.substr(11, 4);
}

std::string DayLabel(uint16_t day) {
    // Never before the 10th: a range holding an earlier day holds the 1st.
    return LongDateText(day).substr(4, 2) + " " + MonthLabel(day);
}

// The first days of the months between first and last whose month count
// is a multiple of step.
std::vector<uint16_t> MonthStarts(double first, double last, int step) {
    std::vector<uint16_t> days;
    const CalendarDate from = DayToDate(static_cast<uint16_t>(std::ceil(first)));
    const CalendarDate to = DayToDate(static_cast<uint16_t>(std::floor(last)));
    // Months are counted as year * 12 + month - 1, so a year's January is a multiple of 12. Step 3
    // thus gives January, April, July and October, and step 24 the Januaries of even years,
    // wherever the range starts.
    for (int month = from.year * 12 + from.month - 1; month <= to.year * 12 + to.month - 1;
         ++month) {
        const uint16_t day =
            DateToDay(static_cast<uint16_t>(month % 12 + 1), 1, static_cast<uint16_t>(month / 12));
        // The month that first lies in is visited too, but its first day is often before the
        // range: from 31 Dec on, 1 Dec is dropped here.
        if (day >= first && day <= last && month % step == 0) days.push_back(day);
    }
    return days;
}

}  // namespace

FigurePlot LayOutFigurePlot(const FigureGraph& graph, const PlotRect& area, int mostDateTicks) {
    FigurePlot plot;
    plot.area = area;
    // y grows downwards, so figure 0 is at the bottom edge. With the bottom at 320 and a height of
    // 300, figure 15 is at 320 - 15 / 60 * 300 = 245.
    const auto yOf = [&](double figure) {
        return area.bottom() - (figure - kLowestPlotFigure) /
                                   (kHighestPlotFigure - kLowestPlotFigure) * area.height;
    };
    for (int figure = kLowestPlotFigure; figure <= kHighestPlotFigure; figure += kFigureTickStep)
        plot.figureTicks.push_back({figure, yOf(figure), std::to_string(figure)});
    // The day scale below needs a first and a last point. Without one there is no legend or base
    // line either, even if a base figure is set.
    if (graph.points.empty()) return plot;

    const double first = graph.points.front().day;
    const double last = graph.points.back().day;
    // 600 days get 20 days of room on each side, 300 days or fewer get 10. The room also keeps the
    // range wider than zero for a lone point, so xOf does not divide by zero.
    const double room = std::max((last - first) / 30, kPlotRoomDays);
    plot.firstDay = std::max(first - room, 0.0);
    plot.lastDay = std::min(last + room, kHighestDay);
    const auto xOf = [&](double day) {
        return area.left + (day - plot.firstDay) / (plot.lastDay - plot.firstDay) * area.width;
    };

    // Raised to 1 before the cast, as a negative number would become a huge size_t.
    const size_t most = static_cast<size_t>(std::max(mostDateTicks, 1));
    for (int step : kMonthSteps) {
        const std::vector<uint16_t> days = MonthStarts(plot.firstDay, plot.lastDay, step);
        if (days.empty() || days.size() > most) continue;
        for (uint16_t day : days)
            plot.dateTicks.push_back({day, xOf(day), MonthLabel(day)});
        break;
    }
    if (plot.dateTicks.empty()) {
        // A span too short for a month's first day: the first and last races.
        std::vector<uint16_t> days = {graph.points.front().day};
        // The second label is left out when both races fall on one day or only one tick is
        // allowed.
        if (graph.points.back().day != days[0] && most > 1) days.push_back(graph.points.back().day);
        for (uint16_t day : days)
            plot.dateTicks.push_back({day, xOf(day), DayLabel(day)});
    }

    for (const FigurePoint& point : graph.points)
        plot.points.push_back({xOf(point.day), yOf(point.figure)});
    for (const std::vector<size_t>& run : graph.runs) {
        std::vector<PlotPosition>& line = plot.lines.emplace_back();
        // at() throws on a run index that has no point.
        for (size_t i : run)
            line.push_back(plot.points.at(i));
    }
    if (graph.baseFigure) {
        plot.baseY = yOf(*graph.baseFigure);
        plot.legend.push_back(
            {LegendMark::kBaseFigure, "Base figure " + std::to_string(*graph.baseFigure)});
    }
    plot.legend.push_back({LegendMark::kFigureLine, "Figures"});
    const auto has = [&](auto&& test) {
        return std::any_of(graph.points.begin(), graph.points.end(), test);
    };
    // The order of this table is the order in the legend, whatever the order of the races; a
    // surface gets one entry however many points have it.
    const struct {
        RaceSurface surface;
        LegendMark mark;
        const char* text;
    } surfaces[] = {{RaceSurface::kDirt, LegendMark::kDirt, "Dirt"},
                    {RaceSurface::kTurf, LegendMark::kTurf, "Turf"},
                    {RaceSurface::kArtificial, LegendMark::kArtificial, "Artificial"}};
    for (const auto& s : surfaces)
        if (has([&](const FigurePoint& p) { return p.surface == s.surface; }))
            plot.legend.push_back({s.mark, s.text});
    if (has([](const FigurePoint& p) { return p.offTrack; }))
        plot.legend.push_back({LegendMark::kOffTrack, "Off track"});
    return plot;
}

int PointAt(const FigurePlot& plot, PlotPosition at, double reach) {
    int found = -1;
    double nearest = reach;
    for (size_t i = 0; i < plot.points.size(); ++i) {
        const double distance = std::hypot(plot.points[i].x - at.x, plot.points[i].y - at.y);
        // nearest starts at the reach and shrinks with each hit. With <= a point exactly at the
        // reach counts, and a later point wins a tie.
        if (distance <= nearest) {
            nearest = distance;
            found = static_cast<int>(i);
        }
    }
    return found;
}

}  // namespace racelens::workstation
