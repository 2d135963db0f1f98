// The workstation's settings file: an INI file in the user's configuration
// folder, read afresh when a setting is needed, so that an edit counts from
// the next use on.
#pragma once

#include <QString>

namespace racelens::workstation {

// (configuration folder)/Racelens/Racelens32.ini; the configuration folder
// is XDG_CONFIG_HOME or ~/.config, on Windows the local application data
// (LOCALAPPDATA, else the system's folder for it).
QString SettingsFilePath();

}  // namespace racelens::workstation
