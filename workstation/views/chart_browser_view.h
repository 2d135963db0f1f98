// The chart browser: F5 lists the race dates of the database, newest first,
// the tracks that raced on the chosen date and the races of the chosen
// track. Enter or a double click on a race closes it and shows that race's
// chart; "Print field" prints the past performances of its starters. A race
// whose records cannot be read says so in its row, and taking it or its
// field tells the whole of the failure.
#pragma once

#include <functional>
#include <vector>

#include "core/card_races.h"
#include "core/race_dates.h"
#include "views/view_context.h"

namespace racelens::workstation {

class FieldPrintView;
class TChartBrowser;

// Draws the chart of the race taken, by its chart key and starter record.
using ShowChosenRace = std::function<void(ChartKey key, int32_t record)>;

class ChartBrowserView {
  public:
    // fieldPrint prints the field of the chosen race.
    ChartBrowserView(const ViewContext& context, ShowChosenRace showChosenRace,
                     FieldPrintView& fieldPrint);

    TChartBrowser& window() { return *window_; }

  private:
    void ReadDates();
    void ShowTracks(int dateRow);
    void ShowRaces(int trackRow);
    void TakeRace(int raceRow);
    void PrintField(int raceRow);

    RacingDatabase& database_;
    Messages& messages_;
    ShowChosenRace showChosenRace_;
    FieldPrintView& fieldPrint_;
    TChartBrowser* window_;
    std::vector<RaceDate> dates_;
    bool datesRead_ = false;
    int dateRow_ = -1;
    std::vector<uint16_t> tracks_;  // of the chosen date, one per track row
    std::vector<CardRace> races_;   // of the chosen track, one per race row
};

}  // namespace racelens::workstation
