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

}  // namespace

TNoSuchHORSE::TNoSuchHORSE(QWidget* owner) : QDialog(owner, kPickerFlags) {
    SetUp(*this, "NoSuchHORSE");
}

TNoSuchTRAINER::TNoSuchTRAINER(QWidget* owner) : QDialog(owner, kPickerFlags) {
    SetUp(*this, "NoSuchTRAINER");
}

TNoSuchJockey::TNoSuchJockey(QWidget* owner) : QDialog(owner, kPickerFlags) {
    SetUp(*this, "NoSuchJockey");
}

}  // namespace racelens::workstation
