/*
 * Connects the keys pressed in a name list window to a PersonPicker, which holds the table and the
 * typed prefix. Choose lends the picker to the window for one showing, and Page and Typed do
 * nothing outside it.
 */
#include "views/person_picker_form.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include "core/person_picker.h"
#include "ui/colours.h"

namespace racelens::workstation {

PersonPickerForm::PersonPickerForm(QWidget* owner, const char* name, const char* listName,
                                   const char* listWords, const QColor& background)
    : NamePickerForm(owner, name, listName, listWords, background,
                     static_cast<int>(PersonPicker::kSlotChars)) {}

bool PersonPickerForm::Choose(PersonPicker& picker) {
    picker_ = &picker;
    const bool confirmed = NamePickerForm::Choose(picker.table());
    picker_ = nullptr;
    return confirmed;
}

void PersonPickerForm::Page(PickerKey key) {
    if (picker_ != nullptr) picker_->Press(key);
}

void PersonPickerForm::Typed(QKeyEvent& event) {
    if (picker_ == nullptr) return;
    if (event.key() == Qt::Key_Backspace) {
        picker_->Backspace();
        return;
    }
    bool refilled = false;
    // Type stands first in the ||, so each character reaches the picker even after an earlier one
    // refilled the rows; codes below 32, such as Enter's, are left out.
    for (const QChar c : event.text())
        if (c.unicode() >= 32 && c.unicode() <= 127)
            refilled = picker_->Type(static_cast<char>(c.unicode())) || refilled;
    if (refilled) ShowRows();
}

void PersonPickerForm::Place() {
    const QScreen* screen = this->screen();
    const QWidget* main = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    if (screen == nullptr || main == nullptr) return;
    // Across, the screen counts, and down, the main window: a 400 wide frame on a 1920 wide screen
    // starts 760 from its left edge.
    const QRect area = screen->geometry();
    move(area.left() + (area.width() - frameGeometry().width()) / 2, main->pos().y() + 24);
}

TNoSuchTRAINER::TNoSuchTRAINER(QWidget* owner)
    : PersonPickerForm(owner, "NoSuchTRAINER", "TrainerList", "Trainer list", kGrayText) {}

TNoSuchJockey::TNoSuchJockey(QWidget* owner)
    : PersonPickerForm(owner, "NoSuchJockey", "JockeyList", "Jockey list", kInactiveCaptionText) {}

}  // namespace racelens::workstation
