// The name pickers: the horse, trainer and jockey names around a place in
// their index, to choose one. Their lists come with the pickers themselves.
#pragma once

#include <QDialog>

#include "views/name_picker_form.h"

namespace racelens::workstation {

// The horse picker: HorseList, 24-character names (31 characters 127 for
// filler) in yellow, 24 pixels below and 4 right of the main window's corner.
class TNoSuchHORSE : public NamePickerForm {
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
