#include "ui/splash_form.h"

#include <QCoreApplication>
#include <QScreen>

namespace racelens::workstation {

TSplash::TSplash() : QWidget(nullptr, Qt::Window) {
    setObjectName("Splash");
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
    repaint();
    QCoreApplication::processEvents();
}

}  // namespace racelens::workstation
