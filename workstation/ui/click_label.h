// A label that answers a click of the left mouse button, as the main
// window's captions do.
#pragma once

#include <functional>

#include <QLabel>

namespace racelens::workstation {

class ClickLabel : public QLabel {
  public:
    using QLabel::QLabel;

    std::function<void()> onClick;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool pressed_ = false;
};

}  // namespace racelens::workstation
