// The name pickers: the horse, trainer and jockey names around a place in
// their index, to choose one. Their lists come with the pickers themselves.
#pragma once

#include <QDialog>

namespace racelens::workstation {

class TNoSuchHORSE : public QDialog {
  public:
    explicit TNoSuchHORSE(QWidget* owner);
};

class TNoSuchTRAINER : public QDialog {
  public:
    explicit TNoSuchTRAINER(QWidget* owner);
};

class TNoSuchJockey : public QDialog {
  public:
    explicit TNoSuchJockey(QWidget* owner);
};

}  // namespace racelens::workstation
