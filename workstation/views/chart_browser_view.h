// The chart browser: F5 lists the race dates of the database, newest first,
// and the tracks that raced on each.
#pragma once

#include "views/view_context.h"

namespace racelens::workstation {

class TChartBrowser;

class ChartBrowserView {
  public:
    explicit ChartBrowserView(const ViewContext& context);

  private:
    [[maybe_unused]] TChartBrowser* window_;
};

}  // namespace racelens::workstation
