/*
 * Tests shortcut creation against the real shell and registry. The fixture saves the "Desktop"
 * value of two Explorer keys, points both at a temporary folder and puts them back in TearDown.
 * The tests write links with CreateDesktopShortcut and read them with ReadLink, so that they
 * compare what the shell stored. Outside a Wine prefix the fixture skips its tests before it
 * touches the registry.
 */
#include "shortcut.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <objbase.h>
#include <shlobj.h>
#include <windows.h>

#include "temp_folder.h"

namespace racelens {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// Wine's ntdll exports wine_get_version, which the one of Windows does not. WINEPREFIX must be set
// too, as Wine otherwise uses its default prefix. With a null buffer the last call returns the
// size needed, or 0 for an unset variable.
bool UnderWinePrefix() {
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr &&
           GetEnvironmentVariableA("WINEPREFIX", nullptr, 0) > 0;
}

struct Link {
    std::string path;
    std::string workingFolder;
};

// Reads a shell link back through the same interfaces that wrote it.
std::optional<Link> ReadLink(const std::string& file) {
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::optional<Link> link;
    IShellLinkA* shellLink = nullptr;
    IPersistFile* persist = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                   reinterpret_cast<void**>(&shellLink))) &&
        SUCCEEDED(
            shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist)))) {
        const std::wstring wide(file.begin(), file.end());
        char path[MAX_PATH] = {};
        char folder[MAX_PATH] = {};
        // SLGP_RAWPATH gives the path as stored, with environment variables unexpanded. link is
        // filled only when all three calls succeed, so a file that cannot be loaded gives nullopt.
        if (SUCCEEDED(persist->Load(wide.c_str(), STGM_READ)) &&
            SUCCEEDED(shellLink->GetPath(path, MAX_PATH, nullptr, SLGP_RAWPATH)) &&
            SUCCEEDED(shellLink->GetWorkingDirectory(folder, MAX_PATH)))
            link = Link{path, folder};
    }
    // The interfaces have to be released while COM is still up, and CoUninitialize may balance
    // only a successful CoInitializeEx.
    if (persist) persist->Release();
    if (shellLink) shellLink->Release();
    if (SUCCEEDED(com)) CoUninitialize();
    return link;
}

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    // The iterator promises no order, so comparing the result with a list suits folders of one
    // file, as in these tests.
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// A registry value put back as it was when the object goes.
class SavedValue {
  public:
    // The first query finds the type and size, the second fetches the bytes. For a missing value
    // data_ stays empty, which tells the destructor to delete whatever was set meanwhile.
    SavedValue(HKEY key, const char* name) : key_(key), name_(name) {
        DWORD size = 0;
        if (RegQueryValueExA(key_, name_, nullptr, &type_, nullptr, &size) != ERROR_SUCCESS) return;
        // The raw bytes are kept, with any terminator, so that writing them back with type_
        // restores the same value.
        data_.emplace(size, '\0');
        RegQueryValueExA(key_, name_, nullptr, &type_, reinterpret_cast<BYTE*>(data_->data()),
                         &size);
    }
    ~SavedValue() {
        if (data_)
            RegSetValueExA(key_, name_, 0, type_, reinterpret_cast<const BYTE*>(data_->data()),
                           static_cast<DWORD>(data_->size()));
        else
            RegDeleteValueA(key_, name_);
    }
    SavedValue(const SavedValue&) = delete;
    SavedValue& operator=(const SavedValue&) = delete;

  private:
    // Neither is owned: the key must stay open, and the name's characters alive, until the
    // destructor has run.
    HKEY key_;
    const char* name_;
    DWORD type_ = 0;
    std::optional<std::string> data_;
};

HKEY OpenExplorerKey(const char* subkey) {
    HKEY key = nullptr;
    const std::string path =
        std::string("Software\\MicroSoft\\Windows\\CurrentVersion\\Explorer\\") + subkey;
    // Creates the key if it is missing. The two rights cover reading, setting and deleting values.
    // key starts as null, which SetUp checks for.
    RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                    nullptr, &key, nullptr);
    return key;
}

bool SetValue(HKEY key, DWORD type, const std::string& folder) {
    // The registry wants the size in bytes with the terminator, hence the + 1.
    return RegSetValueExA(key, "Desktop", 0, type, reinterpret_cast<const BYTE*>(folder.c_str()),
                          static_cast<DWORD>(folder.size() + 1)) == ERROR_SUCCESS;
}

// Points the current user's desktop at a folder of the test's own and puts
// the registry values back afterwards. It changes the registry, so it runs
// only in the Wine prefix that the test run makes inside the build tree.
// The shell may rewrite "Shell Folders" from "User Shell Folders" at any
// time (the first time it finds the user's folders), so both name the folder.
class ShortcutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!UnderWinePrefix())
            GTEST_SKIP() << "changes the user's desktop folder setting: runs under Wine only";
        shellFolders_ = OpenExplorerKey("Shell Folders");
        userShellFolders_ = OpenExplorerKey("User Shell Folders");
        ASSERT_NE(shellFolders_, nullptr);
        ASSERT_NE(userShellFolders_, nullptr);
        // Saving comes before SetDesktop, or the test's own folder would be what is put back.
        savedShell_.emplace(shellFolders_, "Desktop");
        savedUserShell_.emplace(userShellFolders_, "Desktop");
        fs::create_directories(desktop_);
        SetDesktop(desktop_);
    }
    void TearDown() override {
        // The saved values write through the keys, so they go before the keys are closed. After a
        // skipped SetUp the optionals are empty and the keys null, and nothing happens here.
        savedShell_.reset();
        savedUserShell_.reset();
        if (shellFolders_) RegCloseKey(shellFolders_);
        if (userShellFolders_) RegCloseKey(userShellFolders_);
    }

    void SetDesktop(const std::string& folder) {
        // Written first, so that a rewrite by the shell between the two calls already takes the
        // new folder.
        ASSERT_TRUE(SetValue(userShellFolders_, REG_EXPAND_SZ, folder));
        ASSERT_TRUE(SetValue(shellFolders_, REG_SZ, folder));
    }
    // A program file to point at; shell links are made for files that exist.
    std::string Program(const std::string& relative) {
        // relative is put straight after the folder's path, which therefore has to end in a
        // separator.
        const std::string path = folder_.path() + relative;
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << "MZ";
        return path;
    }

    TempFolder folder_;
    // Declared after folder_, whose path it needs: members are initialized in the order of
    // declaration.
    const std::string desktop_ = folder_.path() + "Desktop";
    HKEY shellFolders_ = nullptr;
    HKEY userShellFolders_ = nullptr;
    std::optional<SavedValue> savedShell_;
    std::optional<SavedValue> savedUserShell_;
};

TEST_F(ShortcutTest, TheDesktopIsTheFolderTheRegistryNames) {
    EXPECT_EQ(DesktopFolder(), desktop_);
    // The key remains but the value is gone, so it is ReadStringValue's first query that fails.
    // TearDown brings the value back.
    RegDeleteValueA(shellFolders_, "Desktop");
    EXPECT_EQ(DesktopFolder(), "");
}

TEST_F(ShortcutTest, TheLinkStartsTheTargetInItsFolder) {
    const std::string target = Program("Exec\\Racelens32.EXE");
    ASSERT_TRUE(CreateDesktopShortcut(target, "Brackwater RACELENS-32"));
    // The whole folder is compared, so a stray second file would fail the test too.
    EXPECT_EQ(FilesIn(desktop_), std::vector<std::string>{"Brackwater RACELENS-32.lnk"});
    const auto link = ReadLink(desktop_ + "\\Brackwater RACELENS-32.lnk");
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(link->path, target);
    EXPECT_EQ(link->workingFolder, folder_.path() + "Exec\\");
}

TEST_F(ShortcutTest, WritingTwiceLeavesOneLinkWrittenTheSecondTime) {
    // Both targets have the same file name, so only the folder tells which of the two writes the
    // link holds.
    ASSERT_TRUE(CreateDesktopShortcut(Program("Old\\Racelens32.EXE"), "Brackwater RACELENS-32"));
    const std::string second = Program("New\\Racelens32.EXE");
    ASSERT_TRUE(CreateDesktopShortcut(second, "Brackwater RACELENS-32"));
    EXPECT_EQ(FilesIn(desktop_), std::vector<std::string>{"Brackwater RACELENS-32.lnk"});
    const auto link = ReadLink(desktop_ + "\\Brackwater RACELENS-32.lnk");
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(link->path, second);
    EXPECT_EQ(link->workingFolder, folder_.path() + "New\\");
}

TEST_F(ShortcutTest, ATargetWithoutAFolderGetsAnEmptyWorkingFolder) {
    EXPECT_EQ(TargetFolder("Racelens32.EXE"), "");
    EXPECT_EQ(TargetFolder("C:\\Racelens32.EXE"), "C:\\");
    EXPECT_EQ(TargetFolder("C:/Exec/Racelens32.EXE"), "C:/Exec/");
    ASSERT_TRUE(CreateDesktopShortcut("Racelens32.EXE", "Brackwater RACELENS-32"));
    const auto link = ReadLink(desktop_ + "\\Brackwater RACELENS-32.lnk");
    ASSERT_TRUE(link.has_value());
    // A bare name has no separator, so TargetFolder passes on an empty string. The path stored for
    // such a name is not compared.
    EXPECT_EQ(link->workingFolder, "");
}

TEST_F(ShortcutTest, AMissingDesktopFolderMeansNoShortcut) {
    SetDesktop(folder_.path() + "NoSuchDesktop");
    // Saving into a folder that does not exist fails, and that comes back as false, not as a
    // PlatformError. The next check shows that the folder is not made on the way.
    EXPECT_FALSE(CreateDesktopShortcut(Program("Exec\\Racelens32.EXE"), "Brackwater RACELENS-32"));
    EXPECT_FALSE(fs::exists(folder_.path() + "NoSuchDesktop"));
}

}  // namespace
}  // namespace racelens
