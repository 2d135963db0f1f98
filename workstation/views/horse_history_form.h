// The horse history window: the last 30 horses shown, to pick one again.
// The list and its file come with the history list itself.
#pragma once

#include <QDialog>

namespace racelens::workstation {

class THorseHistoryForm : public QDialog {
  public:
    explicit THorseHistoryForm(QWidget* owner);
};

}  // namespace racelens::workstation
