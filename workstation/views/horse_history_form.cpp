/*
 * Keeps the window's rows and the history list in step: ShowEntries copies the entries and the
 * selected row into the menu, and a change of row goes back through Select. Keys, presses and loss
 * of focus reach the form through the menu's callbacks, set in the constructor. They end in done
 * with Accepted, Rejected or kLeft, which tells the caller how the window closed. A button's
 * action runs with busy_ set, so a loss of focus it causes cannot close the window under it.
 */
#include "views/horse_history_form.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include "ui/colours.h"
#include "ui/control_name.h"
#include "ui/fonts.h"
#include "ui/glass_pane.h"

namespace racelens::workstation {

namespace {

constexpr int kClientWidth = 270;
constexpr int kClientHeight = 664;
// Thirty rows of 21 pixels take 630, so they fit in 634 without a scroll bar.
constexpr int kMenuHeight = 634;
// With gaps of 2 the buttons start at 1, 91 and 181, and the last ends at 269 of 270.
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 32;

// For these two reasons the focus has left for another window or a popup, which must not close the
// history.
bool IsWindowSwitch(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

}  // namespace

void HistoryMenu::focusOutEvent(QFocusEvent* event) {
    QListWidget::focusOutEvent(event);
    if (onFocusOut) onFocusOut(event->reason());
}

// The list is held by reference and must outlive the form; the menu is a child, deleted with it.
THorseHistoryForm::THorseHistoryForm(QWidget* owner, HistoryList& list)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      list_(list),
      menu_(new HistoryMenu(this)) {
    NameControl(*this, "HorseHistoryForm");
    setWindowTitle("Horse History");
    setFixedSize(kClientWidth, kClientHeight);
    setFont(ConsoleFont(19));

    NameControl(*menu_, "HorseHistoryMenu", "Horse history");
    menu_->setGeometry(0, 0, kClientWidth, kMenuHeight);
    menu_->setFont(ConsoleFontForRows(kRowHeight));
    menu_->setUniformItemSizes(true);
    menu_->setFrameShape(QFrame::NoFrame);
    menu_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    menu_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    menu_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The rows are made once and only their text changes later, so this must come before
    // ShowEntries, which takes item(k) to exist.
    for (int k = 0; k < HistoryList::kEntries; ++k) {
        auto* item = new QListWidgetItem(menu_);
        item->setSizeHint(QSize(0, kRowHeight));
    }
    menu_->onKey = [this](QKeyEvent& event) { return MenuKey(event); };
    menu_->onPress = [this](QMouseEvent& event) { return MenuPress(event); };
    menu_->onFocusOut = [this](Qt::FocusReason reason) { MenuFocusOut(reason); };
    connect(menu_, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 means no current row and must not reach the list.
        if (row >= 0) list_.Select(row);
    });

    // The lambdas read onSave, onLoad and onClear at the click, so these can be set after
    // construction.
    connect(Button("SaveButton", "SAVE", 1), &QPushButton::clicked, this,
            [this] { RunButton(onSave); });
    connect(Button("LoadButton", "LOAD", 1 + kButtonWidth + 2), &QPushButton::clicked, this,
            [this] { RunButton(onLoad); });
    connect(Button("ClearButton", "CLEAR", 1 + 2 * (kButtonWidth + 2)), &QPushButton::clicked, this,
            [this] { RunButton(onClear); });
    // markEntry is still empty here; marks appear at the next ShowEntries after it is set.
    ShowEntries();
}

QPushButton* THorseHistoryForm::Button(const char* name, const char* caption, int left) {
    auto* button = new QPushButton(caption, this);
    NameControl(*button, name);
    button->setGeometry(left, kClientHeight - kButtonHeight, kButtonWidth, kButtonHeight);
    button->setFont(ConsoleFont(19));
    // Tab skips the buttons; a click on one acts as the focus leaving the
    // list does, once the button's action is done.
    button->setFocusPolicy(Qt::NoFocus);
    // Otherwise Enter in the dialog could press a button.
    button->setAutoDefault(false);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, Qt::black);
    button->setPalette(palette);
    return button;
}

void THorseHistoryForm::ShowEntries() {
    for (int k = 0; k < HistoryList::kEntries; ++k)
        menu_->item(k)->setText(
            PaneText(markEntry ? markEntry(list_.Entry(k)) : list_.Entry(k)));
    menu_->setCurrentRow(list_.selected());
}

void THorseHistoryForm::showEvent(QShowEvent* event) {
    SetWidgetColours(*menu_, {{QPalette::Base, kDarkGrey}, {QPalette::Text, kAqua}},
                     ColourGroups::kEnabled);
    QDialog::showEvent(event);
    // Vertically centred on the main window, 4 pixels right of its left edge.
    if (QWidget* main = parentWidget()) {
        const QRect frame = main->window()->frameGeometry();
        // With a main window frame from y 0, 1000 high, the centre is 499; a form 700 high goes to
        // 499 - 350 = 149.
        move(frame.left() + 4, frame.center().y() - frameGeometry().height() / 2);
    }
    menu_->setFocus(Qt::OtherFocusReason);
}

void THorseHistoryForm::PickSelected() {
    // A refused pick leaves the window open and the rows as they were.
    if (!list_.Pick(menu_->currentRow())) return;
    ShowEntries();
    done(QDialog::Accepted);
}

bool THorseHistoryForm::MenuKey(QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            PickSelected();
            return true;
        case Qt::Key_Escape:
            done(QDialog::Rejected);
            return true;
        case Qt::Key_Down:
            menu_->setCurrentRow(list_.RowAfterDown(menu_->currentRow()));
            return true;
        default:
            return false;
    }
}

bool THorseHistoryForm::MenuPress(QMouseEvent& event) {
    QListWidgetItem* item = menu_->itemAt(event.position().toPoint());
    if (item == nullptr) return true;
    // Another button leaves the current row alone: with row 7 current, a right press on row 10
    // picks row 7.
    if (event.button() == Qt::LeftButton) menu_->setCurrentItem(item);
    PickSelected();
    return true;
}

void THorseHistoryForm::MenuFocusOut(Qt::FocusReason reason) {
    // Closing the window also takes the focus from the list, hence the test for visibility.
    if (IsWindowSwitch(reason) || !isVisible()) return;
    // Waits for the event loop, then checks again: by then the window may be closed or a button's
    // action running.
    QTimer::singleShot(0, this, [this] {
        if (isVisible() && !busy_) done(kLeft);
    });
}

void THorseHistoryForm::RunButton(const std::function<void()>& action) {
    busy_ = true;
    if (action) action();
    busy_ = false;
    ShowEntries();
    // The action may have closed the window itself.
    if (isVisible()) done(kLeft);
}

}  // namespace racelens::workstation
