// The name entry field: a single-line box that forces upper case, holds at
// most 24 characters and hands every key and focus change to its owner
// before (or instead of) its own handling. Text from an input method or a
// drop passes the name characters' filter too; pasting stays unfiltered.
#pragma once

#include <QLineEdit>

namespace racelens::workstation {

class NameEditOwner {
  public:
    virtual ~NameEditOwner() = default;
    // A key (a Qt::Key) went down. True when the key press ends here.
    virtual bool NameKeyDown(int key) = 0;
    // A character was typed after its key went down. False drops it;
    // otherwise the field takes character, which the owner may change.
    virtual bool NameCharacter(char32_t& character) = 0;
    virtual void NameFocusIn(Qt::FocusReason reason) = 0;
    virtual void NameFocusOut(Qt::FocusReason reason) = 0;
};

class NameEdit : public QLineEdit {
  public:
    static constexpr int kMaxLength = 24;
    static constexpr int kCaretWidth = 6;

    NameEdit(NameEditOwner& owner, QWidget* parent);
    // From now on the field handles keys and focus on its own; for an owner
    // that goes before the field does.
    void Detach() { owner_ = nullptr; }

  protected:
    bool event(QEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void KeyPress(QKeyEvent& event);

    NameEditOwner* owner_;
};

}  // namespace racelens::workstation
