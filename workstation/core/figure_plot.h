// Where the figure graph's window draws each part of a FigureGraph inside
// its plot rectangle: the date range across (with room either side, so that
// no point sits on an edge) and its month ticks, the figures 0 to 60 up with
// a tick every 10, each point's position, one line for each run between
// layoffs, the base figure's height, the legend's entries, and which point
// lies under the mouse. The window only paints what this lays out, so the
// layout is tested without a toolkit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/figure_graph.h"

namespace racelens::workstation {

inline constexpr int kLowestPlotFigure = 0;
inline constexpr int kHighestPlotFigure = 60;
inline constexpr int kFigureTickStep = 10;
// Days of room before the first point and after the last, at the least.
inline constexpr double kPlotRoomDays = 10;

struct PlotRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    double right() const { return left + width; }
    double bottom() const { return top + height; }
};

struct PlotPosition {
    double x = 0;
    double y = 0;

    bool operator==(const PlotPosition&) const = default;
};

struct DateTick {
    uint16_t day = 0;
    double x = 0;
    std::string label;  // «Mar 2026» on the first of a month, else «13 Dec 2026»
};

struct FigureTick {
    int figure = 0;
    double y = 0;
    std::string label;
};

enum class LegendMark { kBaseFigure, kFigureLine, kDirt, kTurf, kArtificial, kOffTrack };

struct LegendEntry {
    LegendMark mark;
    std::string text;

    bool operator==(const LegendEntry&) const = default;
};

struct FigurePlot {
    PlotRect area;
    // The days at the left and right edges of the area.
    double firstDay = 0;
    double lastDay = 0;
    std::vector<DateTick> dateTicks;
    std::vector<FigureTick> figureTicks;
    std::vector<PlotPosition> points;  // one for each of the graph's points, in its order
    // One line for each of the graph's runs, in their order; a run of one
    // point has a line of one position, which draws nothing.
    std::vector<std::vector<PlotPosition>> lines;
    std::optional<double> baseY;
    // The surfaces and marks that the graph has, in the order they are shown.
    std::vector<LegendEntry> legend;
};

// The layout of graph in area, with at most mostDateTicks date ticks (at
// least one is allowed). A graph without points gets the figure ticks only.
FigurePlot LayOutFigurePlot(const FigureGraph& graph, const PlotRect& area, int mostDateTicks);

// The index of the point nearest to at within reach (a distance in the
// plot's units), or -1 when none is that close; of two at the same distance,
// the newer.
int PointAt(const FigurePlot& plot, PlotPosition at, double reach);

}  // namespace racelens::workstation
