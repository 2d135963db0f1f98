// The plain window that stands on the screen while the windows are made.
#pragma once

#include <QWidget>

namespace racelens::workstation {

class TSplash : public QWidget {
  public:
    TSplash();
    // Shows the window centred on the screen and paints it at once.
    void ShowNow();
};

}  // namespace racelens::workstation
