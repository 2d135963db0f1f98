// The horse history window: the 30 entries of the history list, to pick one
// again, and the SAVE, LOAD and CLEAR buttons for named lists. Enter or a
// press on an entry picks it (an empty entry cannot be picked); Escape
// cancels; the focus leaving the list, as a click on a button takes it,
// closes the window once the button's action is done.
#pragma once

#include <functional>
#include <string>

#include <QDialog>
#include <QListWidget>

#include "core/history_list.h"
#include "ui/forwarding_list.h"

class QPushButton;

namespace racelens::workstation {

// The list of entries, handing its keys, presses and loss of focus to the window first.
class HistoryMenu : public ForwardingList<QListWidget> {
  public:
    using ForwardingList::ForwardingList;

    std::function<void(Qt::FocusReason)> onFocusOut;

  protected:
    void focusOutEvent(QFocusEvent* event) override;
};

class THorseHistoryForm : public QDialog {
  public:
    static constexpr int kRowHeight = 21;
    // Closed by the focus leaving the list: neither OK nor Cancel.
    static constexpr int kLeft = 2;

    THorseHistoryForm(QWidget* owner, HistoryList& list);

    // What the buttons do; the window closes once it is done.
    std::function<void()> onSave;
    std::function<void()> onLoad;
    std::function<void()> onClear;
    // An entry as its row shows it, for the marks of horses with a note.
    std::function<std::string(const std::string& entry)> markEntry;

    // The list's entries and selection into the rows.
    void ShowEntries();
    HistoryMenu& menu() { return *menu_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    bool MenuKey(QKeyEvent& event);
    bool MenuPress(QMouseEvent& event);
    void MenuFocusOut(Qt::FocusReason reason);
    void PickSelected();
    void RunButton(const std::function<void()>& action);
    QPushButton* Button(const char* name, const char* caption, int left);

    HistoryList& list_;
    HistoryMenu* menu_;
    bool busy_ = false;
};

}  // namespace racelens::workstation
