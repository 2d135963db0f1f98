/*
 * Makes a .lnk file on the current user's desktop through the shell's COM objects.
 * CreateDesktopShortcut first asks ShortcutRefusal, then sets up COM, fills in the target and
 * working folder through IShellLinkA and saves through IPersistFile, two interfaces of one object.
 * The desktop's place is read from the registry on each call, so a changed setting counts at once.
 * Failing to get either interface throws PlatformError, while a refused target or a failed save
 * returns false.
 */
#include "shortcut.h"

#include <algorithm>
#include <cstring>

#define WIN32_LEAN_AND_MEAN
#include <objbase.h>
#include <shlobj.h>
#include <windows.h>

#include "platform_error.h"
#include "windows_message.h"

namespace racelens {

namespace {

const char kExplorerKey[] = "Software\\MicroSoft\\Windows\\CurrentVersion\\Explorer";

// COM for the calling thread for the length of one call. A thread that has
// COM already (a window program usually has) keeps it as it was.
class ComScope {
  public:
    // On a thread already in this mode the call returns S_FALSE, which counts as success and needs
    // its own CoUninitialize. A thread in the other mode gives a failure, and the destructor then
    // leaves its COM alone.
    ComScope() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComScope() {
        if (SUCCEEDED(result_)) CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

  private:
    HRESULT result_;
};

// Releases a COM interface when it goes.
template <typename Interface>
class ComPointer {
  public:
    ComPointer() = default;
    ~ComPointer() {
        if (pointer_) pointer_->Release();
    }
    ComPointer(const ComPointer&) = delete;
    ComPointer& operator=(const ComPointer&) = delete;

    Interface* operator->() const { return pointer_; }
    // For calls that hand out an interface through a void**. It overwrites the pointer without a
    // Release, so use it on an empty one only.
    void** out() { return reinterpret_cast<void**>(&pointer_); }

  private:
    Interface* pointer_ = nullptr;
};

std::wstring Widen(const std::string& text) {
    if (text.empty()) return {};
    const int n =
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
}

std::string ReadStringValue(HKEY key, const char* name) {
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return {};
    if ((type != REG_SZ && type != REG_EXPAND_SZ) || size == 0) return {};
    std::string value(size, '\0');
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size) !=
        ERROR_SUCCESS)
        return {};
    // size now holds the bytes really read. A registry string may be stored with or without its
    // terminator, so the text is cut at the first zero.
    value.resize(std::min<size_t>(size, value.size()));
    value.resize(std::strlen(value.c_str()));  // the stored terminator, if any
    if (type == REG_EXPAND_SZ) {
        const DWORD n = ExpandEnvironmentStringsA(value.c_str(), nullptr, 0);
        std::string expanded(n, '\0');
        // Both counts include the terminator, which is then dropped. If the expansion fails, value
        // keeps its variables unexpanded.
        if (n > 0 && ExpandEnvironmentStringsA(value.c_str(), expanded.data(), n) == n) {
            expanded.resize(n - 1);
            value = expanded;
        }
    }
    return value;
}

}  // namespace

std::string ShortcutFileName(const std::string& name) {
    return name + ".lnk";
}

std::string TargetFolder(std::string_view target) {
    // The separator stays in the result, so that "C:\A.EXE" gives the root "C:\" and not "C:",
    // which would mean the drive's current folder.
    const size_t last = target.find_last_of("\\/");
    if (last == std::string_view::npos) return {};
    return std::string(target.substr(0, last + 1));
}

std::string DesktopFolder() {
    const std::string path = std::string(kExplorerKey) + "\\Shell Folders";
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return {};
    std::string desktop = ReadStringValue(key, "Desktop");
    RegCloseKey(key);
    return desktop;
}

std::string StartedProgramPath(const std::string&, const std::string& resolvedPath) {
    return resolvedPath;
}

std::string ShortcutRefusal(const std::string& target, const std::string&) {
    // A link without a target starts nothing.
    if (target.empty()) return "the program's path is empty";
    return {};
}

bool CreateDesktopShortcut(const std::string& target, const std::string& name) {
    if (!ShortcutRefusal(target, name).empty()) return false;
    // Declared before the interface pointers: locals go in reverse order, so both are released
    // before CoUninitialize.
    ComScope com;
    ComPointer<IShellLinkA> link;
    HRESULT result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IShellLinkA, link.out());
    if (FAILED(result))
        throw PlatformError("creating the shell link object",
                            WindowsMessage(static_cast<unsigned long>(result)));
    ComPointer<IPersistFile> file;
    result = link->QueryInterface(IID_IPersistFile, file.out());
    if (FAILED(result))
        throw PlatformError("asking the shell link object for IPersistFile",
                            WindowsMessage(static_cast<unsigned long>(result)));

    link->SetPath(target.c_str());
    link->SetWorkingDirectory(TargetFolder(target).c_str());
    const std::string linkPath = DesktopFolder() + "\\" + ShortcutFileName(name);
    return SUCCEEDED(file->Save(Widen(linkPath).c_str(), FALSE));
}

}  // namespace racelens
