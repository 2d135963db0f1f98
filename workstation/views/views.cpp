#include "views/views.h"

#include "views/chart_browser_view.h"
#include "views/history_view.h"
#include "views/name_pickers.h"
#include "views/person_views.h"
#include "views/race_chart_view.h"
#include "views/resource_lists.h"

namespace racelens::workstation {

Views::Views(const ViewContext& context)
    : pickers_(std::make_unique<NamePickers>(context)),
      personViews_(std::make_unique<PersonViews>(context, *pickers_)),
      history_(std::make_unique<HistoryView>(context)),
      resourceLists_(std::make_unique<ResourceLists>(context)),
      chartBrowser_(std::make_unique<ChartBrowserView>(context)),
      raceChart_(std::make_unique<RaceChartView>(context, raceList_)) {
    // Left and Right walk the horse history list while the past
    // performances show, the card of the shown chart otherwise.
    context.commands.Bind(Command::kLeft, [this] {
        if (raceList_.horseHistoryMode) return false;
        raceChart_->PreviousRaceOfCard();
        return true;
    });
    context.commands.Bind(Command::kRight, [this] {
        if (raceList_.horseHistoryMode) return false;
        raceChart_->NextRaceOfCard();
        return true;
    });
}

Views::~Views() = default;

}  // namespace racelens::workstation
