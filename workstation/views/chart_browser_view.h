// The chart browser: F5 lists the race dates of the database, newest first,
// and the tracks that raced on each. It reads no file and changes nothing.
#pragma once

#include "views/view_context.h"

namespace racelens::workstation {

class TChartBrowser;

class ChartBrowserView {
  public:
    explicit ChartBrowserView(const ViewContext& context);

    TChartBrowser& window() { return *window_; }

  private:
    void ShowTracks(int dateRow);

    const RaceDateTable& raceDates_;
    TChartBrowser* window_;
};

}  // namespace racelens::workstation
