// The race chart view: from a horse's past performances Down and Up walk
// the charts of its races, Left and Right the other races of the shown
// race's card. It has no window of its own; its charts replace GLASS.
#pragma once

#include "core/race_charts.h"
#include "views/view_context.h"

namespace racelens::workstation {

struct RaceList;

class RaceChartView {
  public:
    // Binds Down and Up; Left and Right are shared with the history walk,
    // so whoever decides between the two calls these.
    RaceChartView(const ViewContext& context, RaceList& raceList);

    void PreviousRaceOfCard() { charts_.PreviousRaceOfCard(); }
    void NextRaceOfCard() { charts_.NextRaceOfCard(); }
    // The chart of a race chosen in the chart browser.
    void ShowChosenRace(ChartKey key, int32_t record) { charts_.ShowChosenRace(key, record); }
    // The chart of race list slot, from which Down and Up then walk on.
    void ShowRaceOfList(int slot) { charts_.ShowRaceOfList(slot); }

  private:
    RaceCharts charts_;
};

}  // namespace racelens::workstation
