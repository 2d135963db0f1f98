// The figure graph: F3 shows the figures of the horse last shown over its
// races, as a graph in a window of its own. A point taken there closes the
// window and shows that race's chart, as if Down had walked to it.
#pragma once

#include "views/view_context.h"

namespace racelens::workstation {

class RaceChartView;
class TFigureGraph;
struct RaceList;

class FigureGraphView {
  public:
    FigureGraphView(const ViewContext& context, const RaceList& raceList, RaceChartView& raceChart);

    TFigureGraph& window() { return *window_; }

    void ShowGraph();

  private:
    RacingDatabase& database_;
    Messages& messages_;
    const RaceList& raceList_;
    RaceChartView& raceChart_;
    TFigureGraph* window_;
};

}  // namespace racelens::workstation
