// Racelens32: the handicapping workstation.
#include <exception>
#include <utility>

#include <QApplication>
#include <QMessageBox>

#include "program/workstation.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("Racelens32");
    // The desktop matches the window to the menu entry and its icon by this.
    QGuiApplication::setDesktopFileName("com.brackwater.racelens");
    try {
        racelens::workstation::WorkstationOptions options;
        options.closeOnTerminationSignals = true;
        racelens::workstation::Workstation workstation(std::move(options));
        return workstation.Run();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QApplication::applicationName(),
                              QString::fromLocal8Bit(e.what()));
        return 1;
    }
}
