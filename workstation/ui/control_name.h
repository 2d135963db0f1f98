// Every control is known by one name, to the code and to assistive tools
// alike.
#pragma once

#include <QString>
#include <QWidget>

namespace racelens::workstation {

inline void NameControl(QWidget& control, const QString& name) {
    control.setObjectName(name);
    control.setAccessibleName(name);
}

}  // namespace racelens::workstation
