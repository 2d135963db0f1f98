/*
 * Runs the launcher against a fake that writes down its steps as text, and the lock and desktop
 * functions against the real system. The launcher tests call Create and then Tick, as the window
 * would, and compare the recorded steps, whose order counts. The lock tests hold the lock in a
 * second thread for longer or shorter than the launcher's wait. The desktop tests work in a
 * temporary folder and put the current folder back.
 */
#include "core/launcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "core/desktop_steps.h"
#include "instance_lock.h"
#include "scoped_variable.h"
#include "temp_folder.h"

namespace racelens::launcher {
namespace {

// Keeps every step asked of it, one line each.
class RecordingServices : public LauncherServices {
  public:
    // Tests clear this between calls when they want to see the steps of one call alone.
    std::vector<std::string> steps;
    // While set, each EnterFolder call fails with this reason, in Create and in Tick alike.
    std::optional<std::string> folderProblem;
    std::optional<std::string> startProblem;
    // Compared as exact strings, so an entry must be spelled just as the launcher builds the path.
    std::vector<std::string> missingFiles;  // every other path is a file

    void Message(const std::string& text) override { steps.push_back("message: " + text); }
    std::optional<std::string> EnterFolder(const std::string& folder) override {
        steps.push_back("enter " + folder);
        return folderProblem;
    }
    void CreateShortcut(const std::string& target, const std::string& name) override {
        steps.push_back("shortcut " + name + " -> " + target);
    }
    bool IsFile(const std::string& path) override {
        // Leaves no step behind: the tests that count steps or index them from the end rely on
        // that.
        return std::find(missingFiles.begin(), missingFiles.end(), path) == missingFiles.end();
    }
    std::optional<std::string> Start(const LaunchPlan& plan) override {
        // Each argument gets its own brackets, so "[Data\] [FULL]" shows two arguments and not one
        // with a space. Only a maximized start is marked; a normal one adds nothing.
        std::string step = "start " + plan.program;
        for (const std::string& argument : plan.arguments)
            step += " [" + argument + "]";
        if (plan.show == LaunchPlan::Show::kMaximized) step += " maximized";
        steps.push_back(step);
        // The step is recorded before the failure is returned, so a failed start still shows up,
        // followed by the launcher's message.
        return startProblem;
    }
};

using Steps = std::vector<std::string>;

// The launcher's own folder C:\P\Exec differs from the installation folder below
// C:\P\BrackwaterData, so the expected paths tell which of the two was used.
LauncherSetup WindowsSetup(bool is64, std::string ownPath = "C:\\P\\Exec\\Racelens16.EXE") {
    LauncherSetup setup;
    setup.ownPath = std::move(ownPath);
    setup.userProfile = "C:\\P";
    setup.is64BitWindows = is64;
    setup.dataWord = "FULL";
    setup.system = System::kWindows;
    return setup;
}

const char kInstallation[] = "C:\\P\\BrackwaterData\\Racelens";

// The shortcut points to the workstation beside the launcher, while the tick starts the one in the
// installation folder.
TEST(LauncherTest, On64BitWindowsOnlyTheWorkstationsShortcutThenTheWorkstation) {
    RecordingServices services;
    Launcher launcher(WindowsSetup(true), services);
    EXPECT_EQ(launcher.caption(), "C:\\P\\Exec\\Racelens16.EXE");
    launcher.Create();
    EXPECT_EQ(services.steps,
              (Steps{"enter C:\\P\\BrackwaterData\\Racelens",
                     "shortcut Brackwater RACELENS-32 -> C:\\P\\Exec\\Racelens32.EXE"}));
    services.steps.clear();
    EXPECT_FALSE(launcher.Tick());
    EXPECT_TRUE(launcher.started());
    EXPECT_EQ(services.steps,
              (Steps{"enter C:\\P\\BrackwaterData\\Racelens",
                     "start C:\\P\\BrackwaterData\\Racelens\\Exec\\Racelens32.EXE"}));
    services.steps.clear();
    // The second tick only reports the end; it must not enter the folder or start anything again.
    EXPECT_TRUE(launcher.Tick());
    EXPECT_TRUE(services.steps.empty());
}

// Keeps the steps of all three calls in one list, which also fixes their order: the launcher's
// shortcut before the workstation's, and the folder entered again before the start.
TEST(LauncherTest, On32BitWindowsBothShortcutsThenTheOlderProgram) {
    RecordingServices services;
    Launcher launcher(WindowsSetup(false), services);
    launcher.Create();
    EXPECT_FALSE(launcher.Tick());
    EXPECT_TRUE(launcher.Tick());
    EXPECT_EQ(services.steps,
              (Steps{"enter C:\\P\\BrackwaterData\\Racelens",
                     "shortcut Brackwater RACELENS-16 -> C:\\P\\Exec\\Racelens16.EXE",
                     "shortcut Brackwater RACELENS-32 -> C:\\P\\Exec\\Racelens32.EXE",
                     "enter C:\\P\\BrackwaterData\\Racelens",
                     "start C:\\P\\BrackwaterData\\Racelens\\Code\\Dunmarsh.EXE [Data\\] [FULL] "
                     "maximized"}));
}

TEST(LauncherTest, ElsewhereTheWorkstationWhateverTheBitness) {
    for (const bool is64 : {true, false}) {
        RecordingServices services;
        LauncherSetup setup;
        setup.ownPath = "/opt/rl/Racelens16";
        setup.userProfile = "/home/ann";
        setup.is64BitWindows = is64;
        setup.system = System::kOther;
        Launcher launcher(setup, services);
        launcher.Create();
        launcher.Tick();
        // The data word is left unset here, and no arguments may follow the program.
        EXPECT_EQ(services.steps.back(), "start /home/ann/BrackwaterData/Racelens/Exec/Racelens32")
            << is64;
        // Counted from the end, because the 32-bit run has one step more. With 64 bits the steps
        // are enter, shortcut, enter, start, and index 4 - 3 = 1 is the shortcut; with 32 bits the
        // launcher's own shortcut comes first, and 5 - 3 = 2 is the workstation's.
        EXPECT_EQ(services.steps[services.steps.size() - 3],
                  "shortcut Brackwater RACELENS-32 -> /opt/rl/Racelens32")
            << is64;
    }
}

TEST(LauncherTest, ElsewhereAnInstallationWithoutTheWorkstationStartsTheOneBesideTheLauncher) {
    const std::string installed = "/home/ann/BrackwaterData/Racelens/Exec/Racelens32";
    struct Case {
        const char* what;
        std::string ownPath;
        std::vector<std::string> missing;
        std::string started;
    };
    // The launcher's path decides whether a second candidate exists. For "/usr/bin/starter"
    // WorkstationPath gives nothing, so the installation's path is kept although it is missing.
    const Case cases[] = {
        {"both there: the installation's", "/usr/bin/Racelens16", {}, installed},
        {"only the one beside the launcher",
         "/usr/bin/Racelens16",
         {installed},
         "/usr/bin/Racelens32"},
        {"neither: the installation's, which fails and is reported",
         "/usr/bin/Racelens16",
         {installed, "/usr/bin/Racelens32"},
         installed},
        {"a launcher of another name has none beside it",
         "/usr/bin/starter",
         {installed},
         installed},
    };
    for (const Case& c : cases) {
        RecordingServices services;
        services.missingFiles = c.missing;
        LauncherSetup setup;
        setup.ownPath = c.ownPath;
        setup.userProfile = "/home/ann";
        setup.system = System::kOther;
        Launcher launcher(setup, services);
        launcher.Create();
        launcher.Tick();
        // startProblem is unset, so no message follows and the start is the last step even when
        // both files are listed as missing.
        EXPECT_EQ(services.steps.back(), "start " + c.started) << c.what;
    }
}

// The launcher's own folder does hold a workstation here, as only the installed one is listed as
// missing. The plan must still not switch to it.
TEST(LauncherTest, OnWindowsOnlyTheInstallationsWorkstationStarts) {
    RecordingServices services;
    services.missingFiles = {"C:\\P\\BrackwaterData\\Racelens\\Exec\\Racelens32.EXE"};
    Launcher launcher(WindowsSetup(true), services);
    launcher.Create();
    launcher.Tick();
    EXPECT_EQ(services.steps.back(), "start C:\\P\\BrackwaterData\\Racelens\\Exec\\Racelens32.EXE");
}

TEST(LauncherTest, ALauncherOfAnotherNameSkipsTheWorkstationsShortcut) {
    RecordingServices services;
    // The folder name holds "Racelens16." but the file name does not, so no workstation path can
    // be derived.
    Launcher launcher(WindowsSetup(true, "C:\\Racelens16.old\\Starter.EXE"), services);
    launcher.Create();
    // Stops the test here if the count is wrong, since the next check reads steps[1].
    ASSERT_EQ(services.steps.size(), 2u);
    EXPECT_EQ(services.steps[1],
              "message: The shortcut \"Brackwater RACELENS-32\" was not made: the launcher's file "
              "C:\\Racelens16.old\\Starter.EXE is not named Racelens16, so the workstation beside "
              "it is not known.");
    // The installed workstation starts all the same.
    launcher.Tick();
    EXPECT_EQ(services.steps.back(), "start C:\\P\\BrackwaterData\\Racelens\\Exec\\Racelens32.EXE");
}

// Uses the 32-bit setup, which would make both shortcuts, so their absence shows that Create
// stopped at the folder. The second tick adds no step.
TEST(LauncherTest, AMissingInstallationFolderIsReportedTwiceAndStartsNothing) {
    RecordingServices services;
    services.folderProblem = "No such file or directory";
    Launcher launcher(WindowsSetup(false), services);
    launcher.Create();
    EXPECT_FALSE(launcher.Tick());
    EXPECT_TRUE(launcher.Tick());
    const std::string problem = "The installation folder " + std::string(kInstallation) +
                                " cannot be entered: No such file or directory.";
    EXPECT_EQ(services.steps, (Steps{"enter C:\\P\\BrackwaterData\\Racelens", "message: " + problem,
                                     "enter C:\\P\\BrackwaterData\\Racelens",
                                     "message: " + problem + " No program was started."}));
}

TEST(LauncherTest, AProgramThatCannotBeStartedIsReportedThenTheLauncherEnds) {
    RecordingServices services;
    // The launcher puts this reason between its own words and a full stop, so it carries no full
    // stop itself.
    services.startProblem = "execv: No such file or directory";
    Launcher launcher(WindowsSetup(true), services);
    launcher.Create();
    EXPECT_FALSE(launcher.Tick());
    EXPECT_EQ(services.steps.back(),
              "message: C:\\P\\BrackwaterData\\Racelens\\Exec\\Racelens32.EXE could not be "
              "started: execv: No such file or directory.");
    // The failed tick returned false like a successful one; the end comes with the next.
    EXPECT_TRUE(launcher.Tick());
}

TEST(LauncherTest, TheExitStatusSaysWhetherAProgramWasStarted) {
    struct Case {
        const char* what;
        std::optional<std::string> folderProblem;
        std::optional<std::string> startProblem;
        int status;
    };
    // The first two fields are the reasons handed to the fake; at most one is set in a case, so
    // each failure is seen alone.
    const Case cases[] = {
        {"started", std::nullopt, std::nullopt, 0},
        {"the installation folder cannot be entered", "No such file or directory", std::nullopt,
         1},
        {"the program cannot be started", std::nullopt, "execv: No such file or directory", 1},
    };
    for (const Case& c : cases) {
        RecordingServices services;
        services.folderProblem = c.folderProblem;
        services.startProblem = c.startProblem;
        Launcher launcher(WindowsSetup(true), services);
        launcher.Create();
        // Still 0 after Create, even when the folder could not be entered: only the first tick can
        // change the status.
        EXPECT_EQ(launcher.exitStatus(), 0) << c.what;
        EXPECT_FALSE(launcher.Tick()) << c.what;
        EXPECT_TRUE(launcher.Tick()) << c.what;
        EXPECT_EQ(launcher.exitStatus(), c.status) << c.what;
    }
}

// The message takes the place of the workstation's shortcut. The launcher's own shortcut is made
// without asking whether its file exists.
TEST(LauncherTest, NoShortcutToAWorkstationThatIsNotThere) {
    RecordingServices services;
    services.missingFiles = {"C:\\P\\Exec\\Racelens32.EXE"};
    Launcher launcher(WindowsSetup(false), services);
    launcher.Create();
    EXPECT_EQ(services.steps,
              (Steps{"enter C:\\P\\BrackwaterData\\Racelens",
                     "shortcut Brackwater RACELENS-16 -> C:\\P\\Exec\\Racelens16.EXE",
                     "message: The shortcut \"Brackwater RACELENS-32\" was not made: the "
                     "workstation C:\\P\\Exec\\Racelens32.EXE is not there."}));
}

// The lock files of this test's own, in a runtime folder of its own.
class LauncherLockTest : public ::testing::Test {
  protected:
    // Must be declared before variable, which takes its path from it; on the way out variable is
    // destroyed first, while the folder still exists.
    racelens::testing::TempFolder runtime;
    racelens::testing::ScopedVariable variable{"XDG_RUNTIME_DIR", runtime.path()};
};

// Holds the launcher's lock in another thread (a Windows mutex belongs to
// its thread) for hold, then lets go.
class OtherLauncher {
  public:
    explicit OtherLauncher(std::chrono::milliseconds hold)
        : thread_([this, hold] {
              // The lock is created, taken and destroyed inside the thread, and so lives until the
              // sleep is over.
              SingleInstanceLock lock(kLockName);
              // A wait of 0 fails at once if the lock is already taken; held() then tells the test
              // that its setup did not work.
              held_ = lock.Acquire(std::chrono::milliseconds(0));
              // Set after held_, so once the constructor has seen ready_, held() gives the final
              // answer.
              ready_ = true;
              std::this_thread::sleep_for(hold);
          }) {
        // Returns only after the thread has tried for the lock; otherwise the test could take it
        // first.
        while (!ready_)
            std::this_thread::yield();
    }
    // Joining waits out the rest of the hold, so a test lasts at least as long as the hold it
    // asked for.
    ~OtherLauncher() { thread_.join(); }
    bool held() const { return held_; }

  private:
    std::atomic<bool> ready_{false};
    std::atomic<bool> held_{false};
    // Declared last because the thread starts during construction and writes both flags, which
    // must be initialized by then.
    std::thread thread_;
};

TEST_F(LauncherLockTest, ALauncherRunningRefusesTheNextAfterTwoSeconds) {
    // Holds for 3000 ms, 1000 ms longer than kLockWait, so the lock is not released before the
    // wait runs out.
    OtherLauncher other(std::chrono::milliseconds(3000));
    ASSERT_TRUE(other.held());
    RecordingServices services;
    SingleInstanceLock lock(kLockName);
    const auto before = std::chrono::steady_clock::now();
    EXPECT_FALSE(TakeLauncherLock(lock, services));
    // Shows that the refusal came after waiting and not at once. The bound lies 100 ms below the
    // 2000 ms wait.
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(1900));
    EXPECT_EQ(services.steps,
              Steps{"message: Whoa!  Only one instance of Racelens16.EXE at a time."});
}

TEST_F(LauncherLockTest, ALauncherEndingWithinTheWaitLetsTheNextRun) {
    // 300 ms lies well within the wait of 2000 ms, so the lock comes free while the second
    // launcher is still waiting.
    OtherLauncher other(std::chrono::milliseconds(300));
    ASSERT_TRUE(other.held());
    RecordingServices services;
    SingleInstanceLock lock(kLockName);
    EXPECT_TRUE(TakeLauncherLock(lock, services));
    EXPECT_TRUE(lock.held());
    // A successful wait is silent: the user sees no message about the other launcher.
    EXPECT_TRUE(services.steps.empty());
}

TEST(DesktopStepsTest, IsFile) {
    racelens::testing::TempFolder folder;
    // The temporary stream is closed at the end of the statement. The name is appended directly,
    // so path() has to end in a separator.
    std::ofstream(folder.path() + "program") << "x";
    std::error_code error;
    // Creating a link can be refused, on Windows for lack of a privilege for example; the link is
    // then not checked.
    std::filesystem::create_symlink(folder.path() + "program", folder.path() + "link", error);
    EXPECT_TRUE(IsFile(folder.path() + "program"));
    if (!error) {
        EXPECT_TRUE(IsFile(folder.path() + "link"));
    }
    EXPECT_FALSE(IsFile(folder.path() + "missing"));
    // A folder exists but is not a regular file.
    EXPECT_FALSE(IsFile(folder.path()));
}

TEST(DesktopStepsTest, EnteringAFolder) {
    // The current folder belongs to the whole process, so it is saved here and restored at the end
    // for the tests that follow.
    const std::filesystem::path before = std::filesystem::current_path();
    racelens::testing::TempFolder folder;
    EXPECT_EQ(EnterFolder(folder.path()), std::nullopt);
    // A file named without a folder lands there.
    std::ofstream("here.txt") << "x";
    EXPECT_TRUE(std::filesystem::exists(folder.path() + "here.txt"));
    const std::optional<std::string> problem = EnterFolder(folder.path() + "missing");
    EXPECT_TRUE(problem.has_value());
    // The wording comes from the system and differs between platforms, so only its presence is
    // checked. value_or avoids reading an empty optional if the check above failed.
    EXPECT_FALSE(problem.value_or("").empty());
    // Leaves the temporary folder before its object is destroyed; Windows does not remove a folder
    // that is a process's current one. The checks above are EXPECTs, so a failed one does not skip
    // this line.
    std::filesystem::current_path(before);
}

}  // namespace
}  // namespace racelens::launcher
