#include "ui/choice_list.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace racelens::workstation {

int ChoiceList::chosenRow() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.front());
}

void ChoiceList::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (onChosen) onChosen();
            return;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // The list is its window's only control: Tab would go nowhere,
            // yet it means leaving the list.
            if (onLeft) onLeft();
            return;
        default:
            QListWidget::keyPressEvent(event);
    }
}

void ChoiceList::mousePressEvent(QMouseEvent* event) {
    QListWidgetItem* item = itemAt(event->position().toPoint());
    // A press below the last row chooses nothing.
    if (item == nullptr) return;
    setCurrentItem(item);
    if (onChosen) onChosen();
}

void ChoiceList::focusInEvent(QFocusEvent* event) {
    QListWidget::focusInEvent(event);
    if (chosenRow() < 0)
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void ChoiceList::focusOutEvent(QFocusEvent* event) {
    QListWidget::focusOutEvent(event);
    // Another window coming to the front takes the focus with it; that is
    // not leaving the list.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
    if (isVisible() && onLeft) onLeft();
}

}  // namespace racelens::workstation
