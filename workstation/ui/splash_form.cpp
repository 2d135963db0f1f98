/*
 * Sets up a window of fixed size and, on request, places and paints it before returning to its
 * caller.
 */
#include "ui/splash_form.h"

#include <QCoreApplication>
#include <QScreen>

#include "ui/control_name.h"

namespace racelens::workstation {

TSplash::TSplash() : QWidget(nullptr, Qt::Window) {
    NameControl(*this, "Splash");
    setFixedSize(384, 262);
    setWindowTitle("    initializing...");
}

void TSplash::ShowNow() {
    if (const QScreen* place = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(place->geometry().center());
        move(frame.topLeft());
    }
    show();
    // Painted here, not left to a later turn of the event loop.
    repaint();
    QCoreApplication::processEvents();
}

}  // namespace racelens::workstation
