/*
 * Hands the Down and Up commands to the charts object; both handlers capture this, so the view
 * must outlive their use.
 */
#include "views/race_chart_view.h"

namespace racelens::workstation {

RaceChartView::RaceChartView(const ViewContext& context, RaceList& raceList)
    : charts_(context.database, raceList, context.screen, context.glass) {
    context.commands.Bind(Command::kDown, [this] {
        charts_.Down();
        return true;
    });
    context.commands.Bind(Command::kUp, [this] {
        charts_.Up();
        return true;
    });
}

}  // namespace racelens::workstation
