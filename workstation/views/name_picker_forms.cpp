#include "views/name_picker_forms.h"

namespace racelens::workstation {

namespace {

// A system menu as the only border icon.
constexpr Qt::WindowFlags kPickerFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;

void SetUp(QDialog& picker, const char* name) {
    picker.setObjectName(name);
    picker.setWindowTitle(name);
}

// The desktop's inactive caption text colour, as Windows gives it by default.
const QColor kInactiveCaptionText(67, 78, 84);

}  // namespace

TNoSuchHORSE::TNoSuchHORSE(QWidget* owner)
    : NamePickerForm(owner, "NoSuchHORSE", "HorseList", kInactiveCaptionText, 31) {}

TNoSuchTRAINER::TNoSuchTRAINER(QWidget* owner) : QDialog(owner, kPickerFlags) {
    SetUp(*this, "NoSuchTRAINER");
}

TNoSuchJockey::TNoSuchJockey(QWidget* owner) : QDialog(owner, kPickerFlags) {
    SetUp(*this, "NoSuchJockey");
}

}  // namespace racelens::workstation
