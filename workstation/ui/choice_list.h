// A list to choose one row from, as the condition-book and web-link windows
// have it: Enter or a mouse button on a row chooses, the focus leaving the
// list gives up. Gaining the focus chooses nothing: a row is current only
// once it is selected.
#pragma once

#include <functional>

#include <QListWidget>

namespace racelens::workstation {

class ChoiceList : public QListWidget {
  public:
    using QListWidget::QListWidget;

    std::function<void()> onChosen;
    std::function<void()> onLeft;

    // The selected row; -1 when none is.
    int chosenRow() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace racelens::workstation
