#include "ui/key_events.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace racelens::workstation {

void PostKeyPress(QObject* receiver, Qt::Key key, const QString& text) {
    QCoreApplication::postEvent(receiver,
                                new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    QCoreApplication::postEvent(receiver,
                                new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

void PostKeyPresses(QObject* receiver, Qt::Key key, int count) {
    for (int i = 0; i < count; ++i)
        PostKeyPress(receiver, key);
}

}  // namespace racelens::workstation
