// The things the launcher does to the system itself, without a window
// toolkit: entering its installation folder, looking at a shortcut's
// program and writing the shortcut.
#pragma once

#include <optional>
#include <string>

namespace racelens::launcher {

// Makes folder the current folder; the system's reason when it cannot.
std::optional<std::string> EnterFolder(const std::string& folder);

// Why program is not a file a shortcut can start ("is not there", "is a
// folder"); nothing when it is one.
std::optional<std::string> ProgramProblem(const std::string& program);

// Puts the shortcut name to target on the user's desktop; one that cannot be
// written is simply missing.
void PutShortcut(const std::string& target, const std::string& name);

}  // namespace racelens::launcher
