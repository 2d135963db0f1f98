// Racelens16: the launcher the user starts from the desktop. It puts the
// shortcuts in place and starts the workstation (or, on 32-bit Windows, the
// older program), then ends.
#include <exception>

#include <QApplication>
#include <QMessageBox>

#include "ui/launcher_program.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("Racelens16");
    try {
        racelens::launcher::LauncherProgram launcher;
        return launcher.Run();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QApplication::applicationName(),
                              QString::fromLocal8Bit(e.what()));
        return 1;
    }
}
