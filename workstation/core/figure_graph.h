// The figure graph of the horse last shown: one point per race of its race
// list that has a figure, oldest first, by date, with its surface, an
// off-track mark and the text a hover shows; the runs of points that a line
// joins (a layoff of 30 days or more breaks the line); the base figure. The
// graph window draws exactly these; a point leads back to its race list slot,
// whose chart the race chart view shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "utilities.h"

namespace racelens::workstation {

struct RaceList;
struct RacingDatabase;

enum class RaceSurface { kDirt, kTurf, kArtificial };

// Days between two races from which the line is broken.
inline constexpr uint16_t kLayoffDays = 30;

struct FigurePoint {
    int slot = 0;  // the race list slot of the race, 1 to 30
    uint16_t day = 0;
    CalendarDate date;
    int figure = 0;  // 0 to 60
    RaceSurface surface = RaceSurface::kDirt;
    bool offTrack = false;
    // What a hover shows, in code page 437, one line a fact:
    // «Sat 12-Dec-2026», «Tampa Bay Downs race 1», «8.5 furlongs, dirt, sloppy»,
    // «finished 4th», «figure 36».
    std::vector<std::string> tip;
};

struct FigureGraph {
    std::string horseName;
    std::vector<FigurePoint> points;  // oldest first
    // Indexes into points of each run a line joins, oldest first; a run of
    // one point is a point alone between two layoffs.
    std::vector<std::vector<size_t>> runs;
    // The figure of the race figure value of the newest race that has one.
    std::optional<int> baseFigure;
    // Instead of a graph, when there is no point: why, in one line.
    std::string emptyText;
};

// The graph of the races in the race list (slots 1 to its count). A race
// without a figure (its race figure byte or the starter's figure byte above
// 240) gets no point; it still counts for the layoffs. Throws IoError when a
// chart record cannot be read.
FigureGraph ReadFigureGraph(RacingDatabase& database, const RaceList& races);

// What a screen reader says of the drawn graph, in code page 437: «Figures of
// GRAPHED in 5 races from Fri 11-Oct-2019 to Tue 10-Mar-2020, base figure
// 20»; the empty text when there is no point.
std::string GraphDescription(const FigureGraph& graph);

}  // namespace racelens::workstation
