#include "shortcut.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

namespace racelens {

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

std::string HomeFolder() {
    std::string home = Environment("HOME");
    if (!home.empty()) return home;
    // No HOME (a service, a stripped environment): the account's own folder.
    std::string buffer(16384, '\0');
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir)
        return found->pw_dir;
    return {};
}

std::string WithoutTrailingSlashes(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

// The value of XDG_DESKTOP_DIR in a user-dirs file: lines of the form
// XDG_DESKTOP_DIR="$HOME/Desktop" or XDG_DESKTOP_DIR="/absolute/folder";
// the last such line counts. Empty when there is none.
std::string DesktopFromUserDirs(const std::string& file, const std::string& home) {
    std::ifstream in(file);
    std::string line;
    std::string folder;
    const std::string key = "XDG_DESKTOP_DIR";
    while (std::getline(in, line)) {
        size_t i = line.find_first_not_of(" \t");
        if (i == std::string::npos || line[i] == '#') continue;
        if (line.compare(i, key.size(), key) != 0) continue;
        i = line.find_first_not_of(" \t", i + key.size());
        if (i == std::string::npos || line[i] != '=') continue;
        i = line.find_first_not_of(" \t", i + 1);
        if (i == std::string::npos || line[i] != '"') continue;
        std::string value;
        bool closed = false;
        for (++i; i < line.size(); ++i) {
            if (line[i] == '"') {
                closed = true;
                break;
            }
            if (line[i] == '\\' && i + 1 < line.size()) ++i;
            value += line[i];
        }
        if (!closed) continue;
        if (value == "$HOME") {
            folder = home;
        } else if (value.compare(0, 6, "$HOME/") == 0) {
            folder = home + value.substr(5);
        } else if (!value.empty() && value[0] == '/') {
            folder = value;
        }
    }
    return folder;
}

// A desktop entry string value: backslashes and control characters escaped,
// a leading space kept by \s.
std::string EscapeValue(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            case ' ':
                out += i == 0 ? "\\s" : " ";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// target as one quoted argument of an Exec= command line: inside the double
// quotes ", `, $ and \ take a backslash, and % is doubled so that it is no
// field code. The value is then escaped like any other string value.
std::string ExecValue(const std::string& target) {
    std::string quoted = "\"";
    for (const char c : target) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        if (c == '%') quoted += '%';
        quoted += c;
    }
    quoted += '"';
    return EscapeValue(quoted);
}

// Well-formed UTF-8: no stray or missing continuation bytes, no overlong
// forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        uint32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07u;
        } else {
            return false;
        }
        if (text.size() - i < length) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3Fu);
        }
        const uint32_t lowest = length == 3 ? 0x800 : length == 4 ? 0x10000 : 0x80;
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Writes text to folder/fileName by way of a fresh temporary file in the
// same folder renamed over it, so a reader (or a crash) never sees half a
// file. The file is executable: desktops start only such entries.
bool ReplaceFile(const std::string& folder, const std::string& fileName, const std::string& text) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary =
            folder + "/." + fileName + "." + std::to_string(random() % 1000000000) + ".tmp";
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0755);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
        ok = ::close(fd) == 0 && ok;
        ok = ok && ::rename(temporary.c_str(), (folder + "/" + fileName).c_str()) == 0;
        if (!ok) ::unlink(temporary.c_str());
        return ok;
    }
    return false;
}

}  // namespace

std::string ShortcutFileName(const std::string& name) {
    return name + ".desktop";
}

std::string TargetFolder(std::string_view target) {
    const size_t last = target.rfind('/');
    if (last == std::string_view::npos) return {};
    return std::string(target.substr(0, last + 1));
}

std::string DesktopFolder() {
    // Relative folders in these variables mean nothing and are passed over.
    const std::string fromEnvironment = Environment("XDG_DESKTOP_DIR");
    if (!fromEnvironment.empty() && fromEnvironment[0] == '/')
        return WithoutTrailingSlashes(fromEnvironment);

    const std::string home = HomeFolder();
    std::string config = Environment("XDG_CONFIG_HOME");
    if (config.empty() || config[0] != '/') config = home + "/.config";
    const std::string fromFile = DesktopFromUserDirs(config + "/user-dirs.dirs", home);
    if (!fromFile.empty()) return WithoutTrailingSlashes(fromFile);

    return WithoutTrailingSlashes(home + "/Desktop");
}

std::string StartedProgramPath(const std::string& invokedAs, const std::string& resolvedPath) {
    // A bare name was found on the search path: the system's path is as good.
    if (invokedAs.find('/') == std::string::npos) return resolvedPath;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(invokedAs, error);
    if (error || !std::filesystem::is_regular_file(absolute, error)) return resolvedPath;
    return absolute.lexically_normal().string();
}

std::string DesktopEntryText(const std::string& target, const std::string& name) {
    std::string text = "[Desktop Entry]\nType=Application\n";
    text += "Name=" + EscapeValue(name) + "\n";
    text += "Exec=" + ExecValue(target) + "\n";
    text += "Path=" + EscapeValue(TargetFolder(target)) + "\n";
    text += "Icon=" RACELENS_APP_ID "\n";
    return text;
}

std::string ShortcutRefusal(const std::string& target, const std::string& name) {
    // The name becomes a file name in the desktop folder and nothing else;
    // a NUL would cut the name or the entry short.
    if (name.find_first_of(std::string("/\0", 2)) != std::string::npos)
        return "the name \"" + name.substr(0, name.find('\0')) + "\" is no file name";
    if (target.empty()) return "the program's path is empty";
    if (target.find('\0') != std::string::npos) return "the program's path holds a NUL";
    // An entry is a UTF-8 text: another encoding's bytes would name
    // another program, or none, to the desktop that reads it.
    if (!IsUtf8(target)) return "the program's path is not UTF-8";
    if (!IsUtf8(name)) return "the name is not UTF-8";
    return {};
}

bool CreateDesktopShortcut(const std::string& target, const std::string& name) {
    if (!ShortcutRefusal(target, name).empty()) return false;
    return ReplaceFile(DesktopFolder(), ShortcutFileName(name), DesktopEntryText(target, name));
}

}  // namespace racelens
