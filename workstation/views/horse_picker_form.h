// The horse picker: the horse names around a place in the horse index, to
// choose one when a typed name is not found.
#pragma once

#include "ui/name_picker_form.h"

namespace racelens::workstation {

// The horse picker: HorseList, 24-character names (31 characters 127 for
// filler) in yellow, 24 pixels below and 4 right of the main window's corner.
class TNoSuchHORSE : public NamePickerForm {
  public:
    explicit TNoSuchHORSE(QWidget* owner);
};

}  // namespace racelens::workstation
