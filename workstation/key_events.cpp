/*
 * Translates Qt key events into virtual key codes and queues key presses made by the program.
 * VirtualKeyOf goes by the event's key alone, not by its modifiers or text. The posting functions
 * return before the receiver has seen anything; the events are delivered once the event loop runs.
 */
#include "key_events.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "name_keys.h"

namespace racelens::workstation {

int VirtualKeyOf(const QKeyEvent& event) {
    const int key = event.key();
    // Both sets number the function keys in sequence, so F5 becomes vk::kF1 + 4.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return vk::kF1 + (key - Qt::Key_F1);
    // Qt gives Key_A for a and A alike, so both come out as 65 and the case is lost here.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;  // the same codes as the virtual keys
    switch (key) {
        case Qt::Key_Backspace:
            return vk::kBackspace;
        case Qt::Key_Tab:
        // Qt reports Shift+Tab as Backtab; a caller that needs the direction has to look at the
        // Shift key itself.
        case Qt::Key_Backtab:
            return vk::kTab;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return vk::kEnter;
        case Qt::Key_Shift:
            return vk::kShift;
        case Qt::Key_Control:
            return 17;
        case Qt::Key_Alt:
            return 18;
        case Qt::Key_Escape:
            return vk::kEscape;
        case Qt::Key_Space:
            return 32;
        case Qt::Key_PageUp:
            return 33;
        case Qt::Key_PageDown:
            return 34;
        case Qt::Key_End:
            return 35;
        case Qt::Key_Home:
            return vk::kHome;
        case Qt::Key_Left:
            return vk::kLeft;
        case Qt::Key_Up:
            return vk::kUp;
        case Qt::Key_Right:
            return vk::kRight;
        case Qt::Key_Down:
            return vk::kDown;
        case Qt::Key_Insert:
            return 45;
        case Qt::Key_Delete:
            return 46;
        default:
            return 0;
    }
}

void PostKeyPress(QObject* receiver, Qt::Key key, const QString& text) {
    // The event queue takes ownership of a posted event and deletes it after delivery, so it must
    // come from new and not be touched afterwards.
    QCoreApplication::postEvent(receiver,
                                new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    QCoreApplication::postEvent(receiver,
                                new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

void PostKeyPresses(QObject* receiver, Qt::Key key, int count) {
    // A count of zero or less posts nothing.
    for (int i = 0; i < count; ++i)
        PostKeyPress(receiver, key);
}

}  // namespace racelens::workstation
