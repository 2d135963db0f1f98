/*
 * Binds the lookup request to drawing a horse's page on the shared screen, then appends that
 * screen to GLASS in the past performance colours.
 */
#include "views/past_performance_view.h"

namespace racelens::workstation {

PastPerformanceView::PastPerformanceView(const ViewContext& context, CurrentHorse& currentHorse,
                                         RaceList& races, HistoryList& history,
                                         HorseNamePicker& picker)
    : glass_(context.glass),
      pastPerformances_({context.database, context.screen, races, currentHorse, history, picker}) {
    // The handler captures this, so the view must outlive every lookup run through the commands.
    context.commands.BindLookUp([this](const LookUpRequest& request) {
        // A page that fails half-way throws and never reaches GLASS.
        pastPerformances_.ShowHorse(request);
        glass_.SetColours(kPastPerformanceColours);
        glass_.AppendScreen();
    });
}

}  // namespace racelens::workstation
