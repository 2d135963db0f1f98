/*
 * Pairs a left-button press with its release through pressed_, calling onClick once both have
 * happened.
 */
#include "ui/click_label.h"

#include <QMouseEvent>

namespace racelens::workstation {

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing outside the label, after dragging off it, cancels the click.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click && onClick) onClick();
}

}  // namespace racelens::workstation
