// Keys as the name entry field's key table knows them, and key presses that
// the program makes itself: posted to the application's event queue, so that
// they arrive after the current handler returns, in the order posted.
#pragma once

#include <QString>
#include <Qt>

class QKeyEvent;
class QObject;

namespace racelens::workstation {

// The virtual key code of a key event; 0 for a key the workstation has none for.
int VirtualKeyOf(const QKeyEvent& event);

// Posts a key press (key down, then key up) to receiver.
void PostKeyPress(QObject* receiver, Qt::Key key, const QString& text = {});
// Posts count presses of key, one after the other.
void PostKeyPresses(QObject* receiver, Qt::Key key, int count);

}  // namespace racelens::workstation
