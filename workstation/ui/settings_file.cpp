#include "ui/settings_file.h"

#include <QStandardPaths>

namespace racelens::workstation {

QString SettingsFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/Racelens/Racelens32.ini";
}

}  // namespace racelens::workstation
