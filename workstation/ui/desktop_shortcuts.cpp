/*
 * Puts the workstation's shortcut on the desktop and, on 64-bit Windows, removes the launcher's.
 * Both steps are best effort: a PlatformError or a failed removal does not stop the caller.
 */
#include "ui/desktop_shortcuts.h"

#include <filesystem>
#include <system_error>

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
    try {
        CreateDesktopShortcut(programPath, kWorkstationShortcut);
    } catch (const PlatformError&) {
        // No shortcut service: the shortcut is simply missing.
    }
    if (Wow64().Is64BitWindows()) {
        // With an error code, remove reports failure without throwing; an absent file is no error.
        std::error_code ignored;
        std::filesystem::remove(LauncherShortcutPath(folders), ignored);
    }
}

}  // namespace racelens::workstation
