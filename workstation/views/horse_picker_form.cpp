/*
 * Passes the horse picker's own names, colour and number to NamePickerForm, which does the rest.
 */
#include "views/horse_picker_form.h"

#include "ui/colours.h"

namespace racelens::workstation {

TNoSuchHORSE::TNoSuchHORSE(QWidget* owner)
    : NamePickerForm(owner, "NoSuchHORSE", "HorseList", "Horse list", kInactiveCaptionText, 31) {}

}  // namespace racelens::workstation
