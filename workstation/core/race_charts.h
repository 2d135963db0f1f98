// The race chart view's logic: Down and Up walk the charts of the races in
// the race list, Left and Right the other races of the shown race's card
// (same date, same track), and each chart drawn replaces GLASS in one step.
// The shown chart is slot 0 of the race list.
#pragma once

#include <cstdint>

#include "records.h"

namespace racelens::workstation {

class Glass;
struct RaceList;
struct RacingDatabase;
class TextScreen;

class RaceCharts {
  public:
    RaceCharts(RacingDatabase& database, RaceList& raceList, TextScreen& screen, Glass& glass);

    // Draws the chart of the race list slot at the race list index. A slot
    // that holds no chart (slot 0 holds one only when this view drew it), or
    // one dated before the first chart day or after today, is not drawn: the
    // screen, GLASS and the race list stay as they were. True when a chart
    // was drawn.
    bool ShowRaceChart();
    // Draws the chart of a race chosen elsewhere (the chart browser), by its
    // chart key and starter record, as ShowRaceChart draws a slot's; drawn,
    // it is the current chart, slot 0, that Left and Right walk the card from.
    bool ShowChosenRace(ChartKey key, int32_t record);

    // The chart of race list slot (1 to the count), which becomes the race
    // list index, as if Down had walked there. True when it was drawn.
    bool ShowRaceOfList(int slot);

    // Down: on to the next older race of the list, then its chart.
    void Down();
    // Up: back to the next newer race; from the newest, back to the past
    // performances of the horse whose races they are.
    void Up();
    // Left and Right: the race before or after the shown one on its card.
    void PreviousRaceOfCard();
    void NextRaceOfCard();

  private:
    bool ShowSlot(int slot);
    bool Show(ChartKey key, int32_t record);
    // The chart key of record when it is the winner's record of a race of
    // card (a chart key's date and track field), right after that race's
    // header; kNoRace otherwise, or when record lies outside CHART.IDX.
    ChartKey WinnerOfCard(int64_t record, uint32_t card) const;

    RacingDatabase& database_;
    RaceList& raceList_;
    TextScreen& screen_;
    Glass& glass_;
};

}  // namespace racelens::workstation
