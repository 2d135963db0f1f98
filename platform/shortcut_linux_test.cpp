/*
 * Runs the desktop shortcut code against a temporary home folder and reads back what lands on
 * disk. The fixtures build on each other: the base one redirects HOME and the working folder and
 * clears the XDG variables, and a derived one adds the desktop folder that writing needs. Folder
 * lookup and refusals are driven by tables of cases. The entry text is also tested without files,
 * by parsing its Exec value back into arguments and comparing them with the target.
 */
#include "shortcut.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scoped_variable.h"
#include "temp_folder.h"

namespace racelens {
namespace {

namespace fs = std::filesystem;
using testing::ScopedVariable;
using testing::TempFolder;

// A file that cannot be opened reads as empty text, so a missing entry shows up as a failed
// comparison.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The parent folders are made first because an output stream does not create them. The stream is a
// temporary, closed at the end of its statement, so the text can be read back at once.
void WriteFile(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Directory iteration has no set order, hence the sort. Dot files are listed too, so a leftover
// temporary file of ReplaceFile, named like ".NAME.123.tmp", would be seen.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Makes folder the working folder for the life of the object, and puts the
// one before back.
class ScopedWorkingFolder {
  public:
    // The old folder is taken in the initializer, before the body moves away from it.
    explicit ScopedWorkingFolder(const std::string& folder) : previous_(fs::current_path()) {
        fs::current_path(folder);
    }
    ~ScopedWorkingFolder() { fs::current_path(previous_); }
    ScopedWorkingFolder(const ScopedWorkingFolder&) = delete;
    ScopedWorkingFolder& operator=(const ScopedWorkingFolder&) = delete;

  private:
    fs::path previous_;
};

// A home folder of its own for every test: nothing reaches the real desktop.
// The working folder is the test's own too, so that a relative folder
// (a relative XDG_CONFIG_HOME) is written and read there.
class DesktopTest : public ::testing::Test {
  protected:
    // Declaration order matters: the members below use this folder's path, and destruction runs in
    // reverse, so the variables and the working folder are put back before the folder object goes.
    // The path is joined to names without a slash, so it has to end in one.
    TempFolder folder_;
    ScopedWorkingFolder workingFolder_{folder_.path()};
    const std::string home_ = folder_.path() + "home";
    ScopedVariable homeVariable_{"HOME", home_};
    // Removed rather than left alone, since a value from the session running the tests would win
    // over HOME in DesktopFolder.
    ScopedVariable desktopVariable_{"XDG_DESKTOP_DIR", std::nullopt};
    ScopedVariable configVariable_{"XDG_CONFIG_HOME", std::nullopt};
};

// One setup for DesktopFolder and the folder it must return. An empty optional leaves the variable
// unset or the user-dirs file unwritten, which is different from an empty text.
struct DesktopCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits.
    const char* label;
    std::optional<std::string> desktopVariable;  // "~" stands for the home folder
    std::optional<std::string> configHome;
    std::optional<std::string> userDirs;  // the text of user-dirs.dirs in the config folder
    std::string expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the label instead of the bytes of
// the struct.
void PrintTo(const DesktopCase& c, std::ostream* out) {
    *out << c.label;
}

class DesktopFolderTest : public DesktopTest, public ::testing::WithParamInterface<DesktopCase> {
  protected:
    // The table is built before any fixture exists, so it cannot hold the real home path. Only a
    // leading "~" is replaced: "~/cfg" becomes home_ + "/cfg", while "cfg" stays relative.
    std::string Home(std::string text) const {
        if (text.compare(0, 1, "~") == 0) text = home_ + text.substr(1);
        return text;
    }
};

TEST_P(DesktopFolderTest, FollowsTheEnvironmentThenTheUserDirsFile) {
    const DesktopCase& c = GetParam();
    // These live inside the fixture's own variables: at the end of the test they restore the unset
    // state, and the fixture then restores what was there before the test.
    std::optional<ScopedVariable> desktop, config;
    if (c.desktopVariable) desktop.emplace("XDG_DESKTOP_DIR", Home(*c.desktopVariable));
    if (c.configHome) config.emplace("XDG_CONFIG_HOME", Home(*c.configHome));
    // The file goes where the case's config folder points, even when that is relative. For "cfg"
    // it lands below the working folder, where a lookup that wrongly accepted the relative value
    // would find it and return "/desk" instead of the default.
    if (c.userDirs)
        WriteFile(Home(c.configHome.value_or("~/.config")) + "/user-dirs.dirs", *c.userDirs);
    EXPECT_EQ(DesktopFolder(), Home(c.expected));
}

// Each case isolates one rule of the lookup. In the bad lines, XDG_DESKTOP_DIRS passes the prefix
// comparison and is dropped only because an "S" stands where "=" must follow; the relative value
// and the unclosed quote leave the folder empty, so the default applies. In the escaped case the
// backslashes before the inner quotes are dropped and the spaces around "=" skipped.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopFolderTest,
    ::testing::Values(
        DesktopCase{"Default", std::nullopt, std::nullopt, std::nullopt, "~/Desktop"},
        DesktopCase{"Variable", "/data/desk/", std::nullopt, std::nullopt, "/data/desk"},
        DesktopCase{"VariableBeatsFile", "/data/desk", std::nullopt,
                    "XDG_DESKTOP_DIR=\"$HOME/Other\"\n", "/data/desk"},
        DesktopCase{"RelativeVariableIsPassedOver", "desk", std::nullopt, std::nullopt,
                    "~/Desktop"},
        DesktopCase{"FileBelowHome", std::nullopt, std::nullopt,
                    "# written by xdg-user-dirs-update\n"
                    "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n"
                    "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n",
                    "~/Schreibtisch"},
        DesktopCase{"FileAbsoluteWithEscapes", std::nullopt, std::nullopt,
                    "  XDG_DESKTOP_DIR = \"/srv/my \\\"desk\\\"\"\n", "/srv/my \"desk\""},
        DesktopCase{"FileHomeItself", std::nullopt, std::nullopt, "XDG_DESKTOP_DIR=\"$HOME\"\n",
                    "~"},
        DesktopCase{"LastLineCounts", std::nullopt, std::nullopt,
                    "XDG_DESKTOP_DIR=\"$HOME/First\"\nXDG_DESKTOP_DIR=\"$HOME/Second\"\n",
                    "~/Second"},
        DesktopCase{"BadLinesArePassedOver", std::nullopt, std::nullopt,
                    "#XDG_DESKTOP_DIR=\"$HOME/Commented\"\n"
                    "XDG_DESKTOP_DIRS=\"$HOME/OtherKey\"\n"
                    "XDG_DESKTOP_DIR=\"relative/desk\"\n"
                    "XDG_DESKTOP_DIR=\"$HOME/Unclosed\n",
                    "~/Desktop"},
        DesktopCase{"ConfigHomeVariable", std::nullopt, "~/cfg", "XDG_DESKTOP_DIR=\"/desk\"\n",
                    "/desk"},
        DesktopCase{"RelativeConfigHomeIsPassedOver", std::nullopt, "cfg",
                    "XDG_DESKTOP_DIR=\"/desk\"\n", "~/Desktop"}),
    [](const auto& param) { return std::string(param.param.label); });

class ShortcutTest : public DesktopTest {
  protected:
    // CreateDesktopShortcut does not make the desktop folder, so it has to exist before a test
    // writes. desktop_ is already initialized here, though declared below, because members are set
    // up before the constructor body.
    ShortcutTest() { fs::create_directories(desktop_); }
    const std::string desktop_ = home_ + "/Desktop";
};

TEST_F(ShortcutTest, WritesAnExecutableDesktopEntry) {
    ASSERT_TRUE(CreateDesktopShortcut("/opt/racelens/Exec/Racelens32", "Brackwater RACELENS-32"));
    const std::string file = desktop_ + "/Brackwater RACELENS-32.desktop";
    // The whole text is compared, so the order of the keys and the final newline count as well.
    // The icon comes from the RACELENS_APP_ID macro and must match the name given here.
    EXPECT_EQ(ReadFile(file),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=Brackwater RACELENS-32\n"
              "Exec=\"/opt/racelens/Exec/Racelens32\"\n"
              "Path=/opt/racelens/Exec/\n"
              "Icon=com.brackwater.racelens\n");
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    // Only the owner's bit is checked: the file is opened with mode 0755, from which the process
    // umask may take the other execute bits.
    EXPECT_TRUE(info.st_mode & S_IXUSR);
}

TEST(StartedProgramPathTest, TheLinkAProgramWasStartedThroughNamesIt) {
    TempFolder folder;
    const std::string program = folder.path() + "build/Racelens32";
    WriteFile(program, "x");
    fs::create_directories(folder.path() + "Exec");
    fs::create_symlink(program, folder.path() + "Exec/Racelens32");
    // This test has no fixture to restore the working folder, so it does so by hand. The checks in
    // the loop are non-fatal, so a failed case still reaches that last step.
    const fs::path before = fs::current_path();
    fs::current_path(folder.path());
    struct Case {
        const char* what;
        std::string invokedAs;
        std::string path;
    };
    // The relative link is first put behind the working folder and then normalized as text:
    // "./Exec/../Exec/Racelens32" loses its dots but the link is not followed. "Exec/" exists, yet
    // is no regular file, so the resolved path is returned, as it is for a missing file.
    const Case cases[] = {
        {"an absolute link", folder.path() + "Exec/Racelens32", folder.path() + "Exec/Racelens32"},
        {"a relative link", "./Exec/../Exec/Racelens32", folder.path() + "Exec/Racelens32"},
        {"the file itself", program, program},
        {"a bare name found on the search path", "Racelens32", "/resolved/Racelens32"},
        {"a path that names nothing", folder.path() + "gone/Racelens32", "/resolved/Racelens32"},
        {"a folder", folder.path() + "Exec/", "/resolved/Racelens32"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StartedProgramPath(c.invokedAs, "/resolved/Racelens32"), c.path) << c.what;
    fs::current_path(before);
}

TEST_F(ShortcutTest, WritingTwiceLeavesOneEntryWrittenTheSecondTime) {
    ASSERT_TRUE(CreateDesktopShortcut("/old/Racelens32", "Brackwater RACELENS-32"));
    ASSERT_TRUE(CreateDesktopShortcut("/new/Racelens32", "Brackwater RACELENS-32"));
    // A single entry also shows that the temporary file was renamed over the old one and not left
    // beside it.
    EXPECT_EQ(FilesIn(desktop_), std::vector<std::string>{"Brackwater RACELENS-32.desktop"});
    EXPECT_NE(ReadFile(desktop_ + "/Brackwater RACELENS-32.desktop")
                  .find("Exec=\"/new/Racelens32\"\nPath=/new/\n"),
              std::string::npos);
}

TEST_F(ShortcutTest, ATargetWithoutAFolderGetsAnEmptyWorkingFolder) {
    EXPECT_EQ(TargetFolder("Racelens32"), "");
    // The separator belongs to the folder part, so a program in the root gets "/" and not an empty
    // folder.
    EXPECT_EQ(TargetFolder("/Racelens32"), "/");
    ASSERT_TRUE(CreateDesktopShortcut("Racelens32", "Brackwater RACELENS-32"));
    const std::string text = ReadFile(desktop_ + "/Brackwater RACELENS-32.desktop");
    EXPECT_NE(text.find("Exec=\"Racelens32\"\nPath=\n"), std::string::npos) << text;
}

TEST_F(ShortcutTest, AMissingDesktopFolderMeansNoShortcut) {
    // Removes only an empty folder, which it is here. The temporary file then cannot be opened,
    // and since the error is not EEXIST, ReplaceFile gives up at the first attempt.
    fs::remove(desktop_);
    EXPECT_FALSE(CreateDesktopShortcut("/opt/Racelens32", "Brackwater RACELENS-32"));
    EXPECT_FALSE(fs::exists(desktop_));
}

TEST_F(ShortcutTest, ANameNeverLeadsOutOfTheDesktopFolder) {
    EXPECT_FALSE(CreateDesktopShortcut("/opt/Racelens32", "../escaped"));
    // The explicit length of 9 keeps the NUL and what follows; built from the bare literal, the
    // string would be the valid name "cut".
    EXPECT_FALSE(CreateDesktopShortcut("/opt/Racelens32", std::string("cut\0short", 9)));
    EXPECT_FALSE(CreateDesktopShortcut("/opt/Racelens32", "Gr\xfcn"));  // not UTF-8
    EXPECT_TRUE(FilesIn(desktop_).empty());
    // An escaped entry would appear here, beside the desktop folder.
    EXPECT_TRUE(FilesIn(home_) == std::vector<std::string>{"Desktop"});
}

struct RefusedCase {
    const char* what;
    std::string target;
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.what;
}

class RefusedShortcutTest : public ShortcutTest,
                            public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedShortcutTest, WritesNothingAndKeepsTheOldEntry) {
    const std::string name = "Brackwater RACELENS-32";
    // A valid entry must be there first, so that the refused call has something it could damage.
    ASSERT_TRUE(CreateDesktopShortcut("/opt/racelens/Racelens32", name));
    const std::string file = desktop_ + "/" + ShortcutFileName(name);
    const std::string good = ReadFile(file);

    EXPECT_NE(ShortcutRefusal(GetParam().target, name), "");
    EXPECT_FALSE(CreateDesktopShortcut(GetParam().target, name));
    EXPECT_EQ(ReadFile(file), good);
    EXPECT_EQ(FilesIn(desktop_), std::vector<std::string>{ShortcutFileName(name)});
}

// Each target breaks a different check of IsUtf8, or one made before it. C3 at the end needs two
// bytes and has one; C0 is below the lowest lead byte, C2; ED A0 80 decodes to D800, the first
// surrogate; F4 90 80 80 decodes to 110000, one above the limit. The NUL case passes its length,
// 8, to keep the byte inside the string.
INSTANTIATE_TEST_SUITE_P(
    Targets, RefusedShortcutTest,
    ::testing::Values(RefusedCase{"EmptyTarget", ""},
                      RefusedCase{"Latin1Folder", "/opt/Gr\xfcn/Racelens32"},
                      RefusedCase{"StrayContinuationByte", "/opt/\x80/Racelens32"},
                      RefusedCase{"CutSequence", "/opt/\xc3"},
                      RefusedCase{"OverlongSlash", "/opt/\xc0\xaf/Racelens32"},
                      RefusedCase{"Surrogate", "/opt/\xed\xa0\x80/Racelens32"},
                      RefusedCase{"BeyondUnicode", "/opt/\xf4\x90\x80\x80/Racelens32"},
                      RefusedCase{"NulInTarget", std::string("/opt/a\0b", 8)}),
    [](const auto& param) { return std::string(param.param.what); });

TEST_F(ShortcutTest, ProgramPathsInUtf8AreWritten) {
    // Covers sequences of two, three and four bytes. The last, EF BF BF, is U+FFFF, the highest
    // code three bytes can hold, and must not be refused along with the surrogates.
    for (const std::string target : {"/opt/Gr\xc3\xbcn/Racelens32", "/opt/\xe2\x82\xac/x",
                                     "/opt/\xf0\x9f\x90\x8e/x", "/opt/\xef\xbf\xbf/x"}) {
        EXPECT_EQ(ShortcutRefusal(target, "Brackwater RACELENS-32"), "") << target;
        ASSERT_TRUE(CreateDesktopShortcut(target, "Brackwater RACELENS-32")) << target;
        EXPECT_NE(ReadFile(desktop_ + "/Brackwater RACELENS-32.desktop")
                      .find("Exec=\"" + target + "\"\n"),
                  std::string::npos)
            << target;
    }
}

// The command line a desktop reads back from an Exec= value: the string
// escapes undone first, then the quoted arguments split as the desktop entry
// rules have it. Field codes other than %% make the line unusable.
std::optional<std::vector<std::string>> ParseExec(const std::string& value) {
    // Undoes EscapeValue, which was applied last when writing, so it comes first here. A backslash
    // before any character without a special meaning gives that character, which turns a doubled
    // backslash into one.
    std::string line;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            line += value[i];
            continue;
        }
        const char c = value[++i];
        line += c == 's' ? ' ' : c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
    }
    std::vector<std::string> arguments;
    std::string current;
    // Tells an empty quoted argument, which counts, from a run of spaces, which yields none; the
    // text alone is empty in both.
    bool inArgument = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            inArgument = true;
            for (++i; i < line.size() && line[i] != '"'; ++i) {
                if (line[i] == '\\' && i + 1 < line.size()) ++i;
                // The increment steps onto the second percent sign, so %% adds one to the
                // argument. A single one, as in %f, rejects the line.
                if (line[i] == '%' && (i + 1 == line.size() || line[++i] != '%')) return {};
                current += line[i];
            }
            if (i == line.size()) return {};  // unclosed
        } else if (c == ' ') {
            if (inArgument) arguments.push_back(current);
            current.clear();
            inArgument = false;
        } else {
            if (c == '%' && (i + 1 == line.size() || line[++i] != '%')) return {};
            current += c;
            inArgument = true;
        }
    }
    if (inArgument) arguments.push_back(current);
    return arguments;
}

std::string ExecValueOf(const std::string& entry) {
    // The leading newline ties the match to the start of a line; 6 is the length of the searched
    // text. The entry must hold such a line. The value ends at the next real newline, since one
    // inside the target is written as a backslash and "n".
    const size_t start = entry.find("\nExec=") + 6;
    return entry.substr(start, entry.find('\n', start) - start);
}

TEST(DesktopEntryTest, AnyTargetIsOneArgumentOfTheCommandLine) {
    const std::string targets[] = {
        "/opt/Brackwater Data/Exec/Racelens32",
        "/opt/a\"b/x; rm -rf ~",
        "/opt/$HOME/`id`/x",
        "/opt/back\\slash/x",
        "/opt/100%/%f %u",
        "/opt/new\nline/tab\tx",
        " /leading space",
        "/opt/'single' & | < > ~ * ? # ( )",
    };
    for (const std::string& target : targets) {
        const std::string entry = DesktopEntryText(target, "Brackwater RACELENS-32");
        // One newline for each line: the header, Type, Name, Exec, Path and Icon. A newline from
        // the target left unescaped would raise the count and could start a forged key.
        EXPECT_EQ(std::count(entry.begin(), entry.end(), '\n'), 6) << entry;
        const auto arguments = ParseExec(ExecValueOf(entry));
        ASSERT_TRUE(arguments.has_value()) << entry;
        // Comparing the whole list also catches a target split at its spaces, or one that gained
        // or lost a character on the way.
        EXPECT_EQ(*arguments, std::vector<std::string>{target}) << entry;
    }
}

TEST(DesktopEntryTest, EscapesAsTheDesktopEntryRulesSay) {
    // Four backslashes in the file for one in the target; %% for %.
    EXPECT_EQ(ExecValueOf(DesktopEntryText("/a b/c\\d\"e$f`g%h", "n")),
              "\"/a b/c\\\\\\\\d\\\\\"e\\\\$f\\\\`g%%h\"");
    // Only the first space of a value becomes \s; later ones stay plain. Path is escaped once and
    // not quoted, so its backslash is doubled, not written four times as in Exec.
    const std::string entry = DesktopEntryText("/x\\y/z", " Name\twith\nbreaks\\");
    EXPECT_NE(entry.find("\nName=\\sName\\twith\\nbreaks\\\\\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nPath=/x\\\\y/\n"), std::string::npos) << entry;
}

}  // namespace
}  // namespace racelens
