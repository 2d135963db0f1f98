// The combination browser: a trainer's or a jockey's horses, one line each,
// sorted four ways. It opens empty until the trainer and jockey views fill it.
#pragma once

#include <QDialog>

namespace racelens::workstation {

class TNoSuchCOMBO : public QDialog {
  public:
    explicit TNoSuchCOMBO(QWidget* owner);
};

}  // namespace racelens::workstation
