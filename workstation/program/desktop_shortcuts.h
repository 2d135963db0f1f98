// The workstation's desktop shortcuts, made as its main window is created.
#pragma once

#include <string>

#include "core/folders.h"

namespace racelens::workstation {

inline constexpr char kWorkstationShortcut[] = "Brackwater RACELENS-32";
inline constexpr char kLauncherShortcut[] = "Brackwater RACELENS-16";

// The launcher's shortcut file as the launcher leaves it on the desktop:
// profile + "\Desktop\Brackwater RACELENS-16.lnk" on Windows, the desktop
// entry in the desktop folder elsewhere.
std::string LauncherShortcutPath(const Folders& folders);

// Puts the shortcut "Brackwater RACELENS-32" to programPath on the desktop.
// On 64-bit Windows the workstation is started directly, so the launcher's
// shortcut is removed there. A shortcut that cannot be made or removed is
// left as it is, with a line in the log; the workstation runs on regardless.
void MakeWorkstationShortcuts(const std::string& programPath, const Folders& folders);

}  // namespace racelens::workstation
