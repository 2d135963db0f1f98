#include "views/past_performance_view.h"

namespace racelens::workstation {

PastPerformanceView::PastPerformanceView(const ViewContext& context, RaceList& races,
                                         HistoryList& history, HorseNamePicker& picker)
    : pastPerformances_(
          {context.database, context.screen, races, context.currentHorse, history, picker}) {
    context.commands.BindLookUp(
        [this](const LookUpRequest& request) { pastPerformances_.ShowHorse(request); });
}

}  // namespace racelens::workstation
