/*
 * Hands files and web addresses to the desktop's URL opener; true means only that the request was
 * taken, not that a program showed it.
 */
#include "ui/qt_shell.h"

#include <QDesktopServices>
#include <QFile>
#include <QString>
#include <QUrl>

namespace racelens::workstation {

bool QtShell::OpenDocument(const std::string& path) {
    return QDesktopServices::openUrl(
        QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(path))));
}

bool QtShell::OpenWebPage(const std::string& address) {
    // Strict parsing refuses a malformed address instead of repairing it.
    const QUrl url(QString::fromLocal8Bit(address), QUrl::StrictMode);
    return url.isValid() && QDesktopServices::openUrl(url);
}

}  // namespace racelens::workstation
