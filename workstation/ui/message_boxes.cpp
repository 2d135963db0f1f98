/*
 * Shows the program's texts in modal boxes that return only once the user has closed them.
 */
#include "ui/message_boxes.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace racelens::workstation {

void MessageBoxes::Message(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(),
                    QString::fromLocal8Bit(text), QMessageBox::Ok, owner_);
    box.exec();
}

void MessageBoxes::Error(const std::string& text) {
    QMessageBox::critical(owner_, QCoreApplication::applicationName(),
                          QString::fromLocal8Bit(text));
}

// No is both the default and the escape button, so Enter pressed at once, Escape or the close box
// gives false.
bool MessageBoxes::Ask(const std::string& question) {
    return QMessageBox::question(
               owner_, QCoreApplication::applicationName(), QString::fromLocal8Bit(question),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace racelens::workstation
