// What a screen reader says of a control: the name its accessible interface
// gives, the control's own text unless it was given a description.
#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QString>
#include <QWidget>

namespace racelens::workstation::testing {

inline QString SpokenName(QWidget& control) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&control);
    return face != nullptr ? face->text(QAccessible::Name) : QString();
}

}  // namespace racelens::workstation::testing
