// The chart browser: the race dates of the chart map and the tracks that
// raced on each. Its lists come with the browser itself.
#pragma once

#include <QDialog>

namespace racelens::workstation {

class TChartBrowser : public QDialog {
  public:
    explicit TChartBrowser(QWidget* owner);
};

}  // namespace racelens::workstation
