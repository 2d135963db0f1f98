/*
 * Opens files and web addresses through the desktop, returning false on failure.
 */
#include "ui/desktop_services.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace racelens::workstation {

bool DesktopServices::OpenDocument(const std::string& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromLocal8Bit(path)));
}

bool DesktopServices::OpenWebPage(const std::string& address) {
    // Strict parsing rejects a malformed address instead of repairing it, so it never reaches the
    // desktop.
    const QUrl url(QString::fromLocal8Bit(address), QUrl::StrictMode);
    return url.isValid() && QDesktopServices::openUrl(url);
}

}  // namespace racelens::workstation
