#include "views/views.h"

#include "views/chart_browser_view.h"
#include "views/field_print_view.h"
#include "views/figure_graph_view.h"
#include "views/history_view.h"
#include "views/name_picker_view.h"
#include "views/past_performance_view.h"
#include "views/person_view.h"
#include "views/printing_view.h"
#include "views/race_chart_view.h"
#include "views/resource_lists_view.h"

namespace racelens::workstation {

Views::Views(const ViewContext& context, const ViewServices& services)
    : pickers_(std::make_unique<NamePickerView>(context)),
      personViews_(std::make_unique<PersonView>(context, *pickers_)),
      history_(std::make_unique<HistoryView>(context, historyList_)),
      pastPerformances_(
          std::make_unique<PastPerformanceView>(context, raceList_, historyList_, *pickers_)),
      resourceLists_(std::make_unique<ResourceListsView>(context, services.shell)),
      printing_(std::make_unique<PrintingView>(context, services.printerDialog)),
      fieldPrint_(std::make_unique<FieldPrintView>(context, *printing_)),
      // A race taken in the chart browser is drawn by the race chart view.
      chartBrowser_(std::make_unique<ChartBrowserView>(
          context, raceList_, [this] { raceChart_->ShowCurrentChart(); }, *fieldPrint_)),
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
