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

std::optional<std::string> ProgramProblem(const std::string& program) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(program, error);
    if (!std::filesystem::exists(status)) return std::string("is not there");
    if (std::filesystem::is_directory(status)) return std::string("is a folder");
    if (!std::filesystem::is_regular_file(status)) return std::string("is not a regular file");
    return std::nullopt;
}

void PutShortcut(const std::string& target, const std::string& name) {
    try {
        CreateDesktopShortcut(target, name);
    } catch (const PlatformError&) {
        // No shortcut service: the shortcut is simply missing.
    }
}

}  // namespace racelens::launcher
