/*
 * Runs a modal list as a view of a slot table that the caller lends for one Choose call. Keys and
 * presses reach the form through the list's two hooks, change the table first, and ShowRows then
 * copies its rows and selection back into the list. The table thus decides what is selected, and
 * the list holds no state of its own that counts. Outside Choose slots_ is null and the handlers
 * do nothing.
 */
#include "ui/name_picker_form.h"

#include <optional>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "ui/colours.h"
#include "ui/control_name.h"
#include "ui/fonts.h"
#include "ui/glass_pane.h"

namespace racelens::workstation {

namespace {

// A system menu as the only border icon.
constexpr Qt::WindowFlags kPickerFlags = Qt::Dialog | Qt::CustomizeWindowHint |
                                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowCloseButtonHint;

std::optional<PickerKey> PagingKey(int key) {
    switch (key) {
        case Qt::Key_Up:
            return PickerKey::kUp;
        case Qt::Key_Down:
            return PickerKey::kDown;
        case Qt::Key_PageUp:
            return PickerKey::kPageUp;
        case Qt::Key_PageDown:
            return PickerKey::kPageDown;
        case Qt::Key_Home:
            return PickerKey::kHome;
        case Qt::Key_End:
            return PickerKey::kEnd;
        default:
            return std::nullopt;
    }
}

}  // namespace

NamePickerForm::NamePickerForm(QWidget* owner, const char* name, const char* listName,
                               const char* listWords, const QColor& background,
                               int rowCharacters)
    : QDialog(owner, kPickerFlags), list_(new SlotList(this)) {
    NameControl(*this, name);
    setWindowTitle(name);

    NameControl(*list_, listName, listWords);
    list_->setFont(ConsoleFontForRows(kRowHeight, true));
    list_->setUniformItemSizes(true);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    SetWidgetColours(*list_, {{QPalette::Base, background}, {QPalette::Text, kYellow}},
                     ColourGroups::kEnabled);
    list_->onKey = [this](QKeyEvent& event) { return ListKey(event); };
    list_->onPress = [this](QMouseEvent& event) { return ListPress(event); };

    const int frame = 2 * list_->frameWidth();
    const int width =
        QFontMetrics(list_->font()).horizontalAdvance(QString(rowCharacters, 'W')) + 2 * 6 + frame;
    // Exactly the table's rows fit: 15 rows of 37 pixels make 555, plus the frame on both sides.
    // With the scroll bars off, a taller row would push the last ones out of sight.
    list_->setFixedSize(width, PickerSlots::kRows * kRowHeight + frame);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool NamePickerForm::Choose(PickerSlots& table) {
    slots_ = &table;
    ShowRows();
    list_->setFocus(Qt::OtherFocusReason);
    const bool confirmed = exec() == QDialog::Accepted && table.CanChoose();
    // The table belongs to the caller and may be gone after this call, so the pointer must not
    // outlive it.
    slots_ = nullptr;
    return confirmed;
}

void NamePickerForm::ShowRows() {
    if (slots_ == nullptr) return;
    const std::vector<std::string> texts = slots_->RowTexts();
    // The items are made once and reused; later calls only change their texts.
    if (list_->count() != PickerSlots::kRows) {
        list_->clear();
        for (int row = 0; row < PickerSlots::kRows; ++row) {
            auto* item = new QListWidgetItem(list_);
            item->setSizeHint(QSize(0, kRowHeight));
        }
    }
    for (int row = 0; row < PickerSlots::kRows; ++row) {
        // The index is not checked, so RowTexts must give at least kRows texts.
        const std::string& text = texts[static_cast<size_t>(row)];
        list_->item(row)->setText(PaneText(markRow ? markRow(text) : text));
    }
    list_->setCurrentRow(slots_->selectedRow());
}

// Needs a table, which ListKey has checked. ListKey also redraws the rows afterwards, so an
// override need not.
void NamePickerForm::Page(PickerKey key) {
    slots_->Press(key);
}

// ListKey does not redraw after this call, so an override that changes the table must call
// ShowRows itself.
void NamePickerForm::Typed(QKeyEvent&) {}

void NamePickerForm::Place() {
    // An owner window at (100, 100) puts the picker at (104, 124); without an owner it stays where
    // it is.
    if (QWidget* main = parentWidget()) move(main->window()->pos() + QPoint(4, 24));
}

void NamePickerForm::showEvent(QShowEvent* event) {
    // The base class goes first because it may centre the dialog over its parent, which would undo
    // Place.
    QDialog::showEvent(event);
    Place();
}

void NamePickerForm::Confirm() {
    // A filler row cannot be chosen; the picker stays open.
    if (slots_ != nullptr && slots_->CanChoose()) accept();
}

bool NamePickerForm::ListKey(QKeyEvent& event) {
    if (slots_ == nullptr) return false;
    if (const std::optional<PickerKey> key = PagingKey(event.key())) {
        Page(*key);
        ShowRows();
        return true;
    }
    // Enter and Escape carry text of their own, so they are handled before the text check or they
    // would reach Typed.
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Confirm();
            return true;
        case Qt::Key_Escape:
            reject();
            return true;
        default:
            break;
    }
    if (event.text().isEmpty()) return false;
    Typed(event);
    return true;
}

bool NamePickerForm::ListPress(QMouseEvent& event) {
    if (slots_ == nullptr) return false;
    // Only the left button moves the selection. Another button, or a press beside the rows,
    // confirms the row already selected.
    if (event.button() == Qt::LeftButton) {
        if (QListWidgetItem* item = list_->itemAt(event.position().toPoint()))
            slots_->SelectRow(list_->row(item));
        ShowRows();
    }
    Confirm();
    return true;
}

}  // namespace racelens::workstation
