#include "program/desktop_shortcuts.h"

#include <filesystem>
#include <system_error>

#include <QtGlobal>

#include "platform_error.h"
#include "shortcut.h"
#include "wow64.h"

namespace racelens::workstation {

std::string LauncherShortcutPath([[maybe_unused]] const Folders& folders) {
#ifdef _WIN32
    return folders.userProfile + "\\Desktop\\" + ShortcutFileName(kLauncherShortcut);
#else
    return DesktopFolder() + "/" + ShortcutFileName(kLauncherShortcut);
#endif
}

void MakeWorkstationShortcuts(const std::string& programPath, const Folders& folders) {
    // A shortcut that could not start the program would replace one that
    // can: it is not written, and the log says why.
    const std::string refusal = ShortcutRefusal(programPath, kWorkstationShortcut);
    if (!refusal.empty()) {
        qWarning("Racelens32: the desktop shortcut \"%s\" is left as it was: %s",
                 kWorkstationShortcut, refusal.c_str());
    } else {
        try {
            if (!CreateDesktopShortcut(programPath, kWorkstationShortcut))
                qWarning("Racelens32: the desktop shortcut \"%s\" could not be written in %s",
                         kWorkstationShortcut, DesktopFolder().c_str());
        } catch (const PlatformError& e) {
            // No shortcut service: the shortcut is simply missing.
            qWarning("Racelens32: no desktop shortcut: %s", e.what());
        }
    }
    if (Wow64().Is64BitWindows()) {
        std::error_code ignored;
        std::filesystem::remove(LauncherShortcutPath(folders), ignored);
    }
}

}  // namespace racelens::workstation
