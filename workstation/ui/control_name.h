// Every control has two names: its object name, by which the code and the
// tests find it, and the name a person hears from a screen reader. A control
// with text of its own (a label, a button, a check box, a window with its
// caption) is heard by that text: Qt reads it and follows it when it
// changes, so such a control gets no accessible name of its own. A control
// without text (a list, an edit field, the text pane) is given a short
// description in words.
#pragma once

#include <QString>
#include <QWidget>

namespace racelens::workstation {

inline void NameControl(QWidget& control, const QString& objectName,
                        const QString& spokenName = {}) {
    control.setObjectName(objectName);
    if (!spokenName.isEmpty()) control.setAccessibleName(spokenName);
}

}  // namespace racelens::workstation
