// A list that hands its key presses and mouse presses to its window first:
// a handler that gives true ends the event there, before the list's own
// handling. List is QListWidget or QListView.
#pragma once

#include <functional>

#include <QKeyEvent>
#include <QMouseEvent>

namespace racelens::workstation {

template <class List>
class ForwardingList : public List {
  public:
    using List::List;

    std::function<bool(QKeyEvent&)> onKey;
    std::function<bool(QMouseEvent&)> onPress;

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (onKey && onKey(*event)) return;
        List::keyPressEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (onPress && onPress(*event)) return;
        List::mousePressEvent(event);
    }
};

}  // namespace racelens::workstation
