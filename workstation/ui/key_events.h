// Key presses that the program makes itself: posted to the application's
// event queue, so that they arrive after the current handler returns, in the
// order posted.
#pragma once

#include <QString>
#include <Qt>

class QObject;

namespace racelens::workstation {

// Posts a key press (key down, then key up) to receiver.
void PostKeyPress(QObject* receiver, Qt::Key key, const QString& text = {});

}  // namespace racelens::workstation
