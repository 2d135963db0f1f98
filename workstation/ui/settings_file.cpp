#include "ui/settings_file.h"

#include <QDir>
#include <QStandardPaths>

#include "environs.h"

namespace racelens::workstation {

QString SettingsFilePath() {
#ifdef _WIN32
    // As the profile folder comes from USERPROFILE, the application data
    // comes from LOCALAPPDATA when it is set.
    const std::string local = DesktopEnvironment().LocalApplicationDataFolder();
    if (!local.empty())
        return QDir::fromNativeSeparators(QString::fromLocal8Bit(local)) +
               "/Racelens/Racelens32.ini";
#endif
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/Racelens/Racelens32.ini";
}

}  // namespace racelens::workstation
