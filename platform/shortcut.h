// Desktop shortcuts: the window programs put a shortcut to the workstation
// (and the launcher one to itself) on the user's desktop at every start.
//   Windows: a shell link "NAME.lnk" in the desktop folder named by the
//   registry ("Shell Folders", value "Desktop").
//   Elsewhere: a desktop entry "NAME.desktop" in the user's desktop folder.
#pragma once

#include <string>
#include <string_view>

namespace racelens {

// The shortcut's file name for name: name + ".lnk" or name + ".desktop".
std::string ShortcutFileName(const std::string& name);

// The folder part of target: up to and including its last folder separator
// ("\" or "/" on Windows, "/" elsewhere); empty when it has none.
std::string TargetFolder(std::string_view target);

// The current user's desktop folder as the system names it now.
//   Windows: the registry value as it stands; empty when it is missing.
//   Elsewhere: XDG_DESKTOP_DIR from the environment, else from the user-dirs
//   file ($XDG_CONFIG_HOME or ~/.config)/user-dirs.dirs, else ~/Desktop;
//   no trailing separator.
std::string DesktopFolder();

// The path a shortcut to the running program names: where it was started
// from (invokedAs, its first argument, made absolute against the current
// folder) when that names a file, so that a program started through a link
// (an installation's Exec folder) is named by the link, not by the file
// behind it; resolvedPath otherwise, and always on Windows.
std::string StartedProgramPath(const std::string& invokedAs, const std::string& resolvedPath);

// Why no shortcut named name can start target, or empty when one can: an
// empty target; a name that is no file name of the desktop folder; and,
// where shortcuts are desktop entries, a target or name with a NUL or not
// in UTF-8, which an entry cannot hold.
std::string ShortcutRefusal(const std::string& target, const std::string& name);

// Creates or replaces the shortcut desktop + separator + ShortcutFileName(name)
// that starts target with TargetFolder(target) as its working folder; a
// desktop entry names the workstation's installed icon.
// Nothing is written when ShortcutRefusal gives a reason; an older shortcut
// of the name stays as it was.
// A shortcut that cannot be written is simply missing: the programs ignore
// the result, which tells whether it was written. Throws PlatformError when
// the system's shortcut service itself cannot be had (Windows: the shell
// link object or its interfaces).
bool CreateDesktopShortcut(const std::string& target, const std::string& name);

#ifndef _WIN32
// The desktop entry text CreateDesktopShortcut writes for target and name.
std::string DesktopEntryText(const std::string& target, const std::string& name);
#endif

}  // namespace racelens
