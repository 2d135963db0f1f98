// The help window: stands over the text pane while a mouse button is held
// down on it.
#pragma once

#include <QWidget>

namespace racelens::workstation {

class THelpForm : public QWidget {
  public:
    explicit THelpForm(QWidget* owner);
};

}  // namespace racelens::workstation
