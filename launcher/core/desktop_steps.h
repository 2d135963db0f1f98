// What the launcher does to the system itself, without a window toolkit:
// entering its installation folder, looking for a program, writing a
// shortcut.
#pragma once

#include <optional>
#include <string>

namespace racelens::launcher {

// Makes folder the current folder; the system's reason when it cannot.
std::optional<std::string> EnterFolder(const std::string& folder);

// Whether path names a file, or a link to one.
bool IsFile(const std::string& path);

// Puts the shortcut name to target on the user's desktop; one that cannot be
// written is simply missing.
void PutShortcut(const std::string& target, const std::string& name);

}  // namespace racelens::launcher
