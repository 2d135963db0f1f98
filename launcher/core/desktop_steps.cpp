/*
 * Keeps file system errors out of callers' way: they come back as a reason or as false, and a
 * shortcut's PlatformError is dropped.
 */
#include "core/desktop_steps.h"

#include <filesystem>
#include <system_error>

#include "platform_error.h"
#include "shortcut.h"

namespace racelens::launcher {

std::optional<std::string> EnterFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::current_path(folder, error);
    if (error) return error.message();
    return std::nullopt;
}

bool IsFile(const std::string& path) {
    // An error, such as a missing path, gives false instead of an exception.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

void PutShortcut(const std::string& target, const std::string& name) {
    try {
        CreateDesktopShortcut(target, name);
    } catch (const PlatformError&) {
        // No shortcut service: the shortcut is simply missing.
    }
}

}  // namespace racelens::launcher
