#include "views/views.h"

#include "views/chart_browser_view.h"
#include "views/field_printing.h"
#include "views/figure_graph_view.h"
#include "views/history_view.h"
#include "views/name_pickers.h"
#include "views/past_performance_view.h"
#include "views/person_views.h"
#include "views/printing.h"
#include "views/race_chart_view.h"
#include "views/resource_lists.h"

namespace racelens::workstation {

Views::Views(const ViewContext& context, const ViewServices& services)
    : pickers_(std::make_unique<NamePickers>(context)),
      personViews_(std::make_unique<PersonViews>(context, *pickers_)),
      history_(std::make_unique<HistoryView>(context, historyList_)),
      pastPerformances_(
          std::make_unique<PastPerformanceView>(context, raceList_, historyList_, *pickers_)),
      resourceLists_(std::make_unique<ResourceLists>(context, services.desktop)),
      printing_(std::make_unique<Printing>(context, services.printerDialog)),
      fieldPrinting_(std::make_unique<FieldPrinting>(context, *printing_)),
      // A race taken in the chart browser is drawn by the race chart view.
      chartBrowser_(std::make_unique<ChartBrowserView>(
          context, raceList_, [this] { raceChart_->ShowCurrentChart(); }, *fieldPrinting_)),
      raceChart_(std::make_unique<RaceChartView>(context, raceList_)),
      figureGraph_(std::make_unique<FigureGraphView>(context, raceList_, *raceChart_)) {
    BindLeftAndRight(context.commands);
}

Views::~Views() = default;

void Views::BindLeftAndRight(CommandTable& commands) {
    commands.Bind(Command::kLeft, [this] {
        if (raceList_.horseHistoryMode) return history_->WalkBack();
        raceChart_->PreviousRaceOfCard();
        return true;
    });
    commands.Bind(Command::kRight, [this] {
        if (raceList_.horseHistoryMode) return history_->WalkForward();
        raceChart_->NextRaceOfCard();
        return true;
    });
}

}  // namespace racelens::workstation
