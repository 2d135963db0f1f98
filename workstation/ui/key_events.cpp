/*
 * Queues made-up keystrokes in Qt's event loop, the press before the release.
 */
#include "ui/key_events.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace racelens::workstation {

void PostKeyPress(QObject* receiver, Qt::Key key, const QString& text) {
    // The queue deletes an event after delivery, so it must come from new.
    QCoreApplication::postEvent(receiver,
                                new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    QCoreApplication::postEvent(receiver,
                                new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

}  // namespace racelens::workstation
