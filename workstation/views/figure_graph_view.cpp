/*
 * Answers the graph command: reads the figures for the race list, runs the window and passes a
 * taken slot to the race chart. A read failure is reported and no window opens.
 */
#include "views/figure_graph_view.h"

#include "core/figure_graph.h"
#include "core/racing_database.h"
#include "views/figure_graph_form.h"
#include "views/race_chart_view.h"

namespace racelens::workstation {

FigureGraphView::FigureGraphView(const ViewContext& context, const RaceList& raceList,
                                 RaceChartView& raceChart)
    : database_(context.database),
      messages_(context.messages),
      raceList_(raceList),
      raceChart_(raceChart),
      window_(new TFigureGraph(context.owner)) {
    // The handler captures this, so it may run only while the view exists.
    context.commands.Bind(Command::kFigureGraph, [this] {
        ShowGraph();
        return true;
    });
}

void FigureGraphView::ShowGraph() {
    FigureGraph graph;
    try {
        graph = ReadFigureGraph(database_, raceList_);
    } catch (const IoError& e) {
        messages_.Error(RunningFailureText(e, "The figures cannot be read."));
        return;
    }
    window_->SetGraph(graph);
    // exec() blocks until the window closes. Slot 0 means none taken.
    if (window_->exec() == QDialog::Accepted && window_->takenSlot() > 0)
        raceChart_.ShowRaceOfList(window_->takenSlot());
}

}  // namespace racelens::workstation
