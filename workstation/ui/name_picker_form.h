// The window of a name picker: one list of exactly 15 rows over a slot
// table, paged by Up, Down, Page Up, Page Down, Home and End; Enter or a
// press of a mouse button on the list closes it with OK, Escape and the
// close box with Cancel. A row that shows the filler text cannot be chosen:
// the picker then stays open. The horse, trainer and jockey pickers differ
// in their table, their list's name and colours, their place on the screen
// and what they do with other typed characters.
#pragma once

#include <functional>

#include <QColor>
#include <QDialog>
#include <QListWidget>

#include "core/picker_slots.h"
#include "ui/forwarding_list.h"

namespace racelens::workstation {

// A list that hands its keys and presses to its window first, and has no
// search of its own by typed letters.
class SlotList : public ForwardingList<QListWidget> {
  public:
    using ForwardingList::ForwardingList;

    void keyboardSearch(const QString&) override {}
};

class NamePickerForm : public QDialog {
  public:
    static constexpr int kRowHeight = 37;

    // name is the window's title and object name, listName the list's
    // object name and listWords what a screen reader says of the list.
    NamePickerForm(QWidget* owner, const char* name, const char* listName, const char* listWords,
                   const QColor& background, int rowCharacters);

    // Shows the picker modally over table, filled by the caller. True when
    // it closed with OK on a row that can be chosen, which is then the
    // table's selected row.
    bool Choose(PickerSlots& table);

    SlotList& list() { return *list_; }

    // A row's text as the list shows it, for marks beside names.
    std::function<std::string(const std::string& row)> markRow;

  protected:
    // A paging key: the table pages; the trainer and jockey pickers empty
    // their typed prefix first.
    virtual void Page(PickerKey key);
    // A key with text that is not a paging key; nothing for the horse picker.
    virtual void Typed(QKeyEvent& event);
    // Where the picker stands when it opens.
    virtual void Place();
    // The table's rows and selection into the list.
    void ShowRows();
    PickerSlots* table() { return slots_; }

    void showEvent(QShowEvent* event) override;

  private:
    bool ListKey(QKeyEvent& event);
    bool ListPress(QMouseEvent& event);
    void Confirm();

    SlotList* list_;
    PickerSlots* slots_ = nullptr;
};

}  // namespace racelens::workstation
