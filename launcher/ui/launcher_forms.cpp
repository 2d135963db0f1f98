#include "ui/launcher_forms.h"

#include <QCoreApplication>
#include <QScreen>

namespace racelens::launcher {

namespace {

constexpr int kWidth = 336;
constexpr int kHeight = 278;

void Name(QWidget& window, const char* name) {
    window.setObjectName(name);
    window.setAccessibleName(name);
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
