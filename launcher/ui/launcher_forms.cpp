#include "ui/launcher_forms.h"

#include <QCoreApplication>
#include <QScreen>

namespace racelens::launcher {

namespace {

constexpr int kWidth = 336;
constexpr int kHeight = 278;

// A window is heard by its caption, which Qt reads itself; the object name
// is for the code and the tests.
void Name(QWidget& window, const char* name) {
    window.setObjectName(name);
}

}  // namespace

TLauncherSplash::TLauncherSplash() : QWidget(nullptr, Qt::Window) {
    Name(*this, "Splash");
    setWindowTitle("    initializing...");
    resize(kWidth, kHeight);
}

void TLauncherSplash::ShowNow() {
    move(720, 240);
    show();
    repaint();
    QCoreApplication::processEvents();
}

TLauncherForm::TLauncherForm(const QString& caption) : QWidget(nullptr, Qt::Window) {
    Name(*this, "LauncherForm");
    setWindowTitle(caption);
    resize(kWidth, kHeight);
}

void TLauncherForm::ShowCentred() {
    if (const QScreen* place = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(place->availableGeometry().center());
        move(frame.topLeft());
    }
    show();
}

}  // namespace racelens::launcher
