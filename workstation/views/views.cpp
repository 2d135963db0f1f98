#include "views/views.h"

#include "views/chart_browser_view.h"
#include "views/history_view.h"
#include "views/name_pickers.h"
#include "views/past_performance_view.h"
#include "views/person_views.h"
#include "views/printing.h"
#include "views/resource_lists.h"

namespace racelens::workstation {

Views::Views(const ViewContext& context, const ViewServices& services)
    : pickers_(std::make_unique<NamePickers>(context)),
      personViews_(std::make_unique<PersonViews>(context, *pickers_)),
      history_(std::make_unique<HistoryView>(context, historyList_)),
      pastPerformances_(
          std::make_unique<PastPerformanceView>(context, raceList_, historyList_, *pickers_)),
      resourceLists_(std::make_unique<ResourceLists>(context, services.desktop)),
      // The race chart view is yet to come: until it is here, a race taken
      // in the browser shows nothing and the browser stays open.
      chartBrowser_(std::make_unique<ChartBrowserView>(context, raceList_, nullptr)),
      printing_(std::make_unique<Printing>(context, services.printerDialog)) {
    BindLeftAndRight(context.commands);
}

Views::~Views() = default;

void Views::BindLeftAndRight(CommandTable& commands) {
    commands.Bind(Command::kLeft, [this] {
        return raceList_.horseHistoryMode ? history_->WalkBack() : PreviousRaceOfCard();
    });
    commands.Bind(Command::kRight, [this] {
        return raceList_.horseHistoryMode ? history_->WalkForward() : NextRaceOfCard();
    });
}

// The card walk of the race chart view, which is yet to come: until it is
// here, Left and Right on a race chart do nothing.
bool Views::PreviousRaceOfCard() {
    return false;
}

bool Views::NextRaceOfCard() {
    return false;
}

}  // namespace racelens::workstation
