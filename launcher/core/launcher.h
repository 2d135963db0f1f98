// The launcher from its main window's creation to its end, without a window
// toolkit: the current folder and the desktop shortcuts at creation, the
// program started at the first tick of the window's timer, the end at the
// next. What it does to the system goes through LauncherServices, which the
// program implements and tests record.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "core/launch_plan.h"

namespace racelens {
class SingleInstanceLock;
}

namespace racelens::launcher {

inline constexpr char kLockName[] = "!Prnozhri@@@";
inline constexpr std::chrono::milliseconds kLockWait{2000};
inline constexpr char kAlreadyRunningMessage[] =
    "Whoa!  Only one instance of Racelens16.EXE at a time.";
inline constexpr char kLauncherShortcut[] = "Brackwater RACELENS-16";
inline constexpr char kWorkstationShortcut[] = "Brackwater RACELENS-32";
inline constexpr std::chrono::milliseconds kTickInterval{1000};

class LauncherServices {
  public:
    virtual ~LauncherServices() = default;
    virtual void Message(const std::string& text) = 0;
    // Makes folder the current folder; the reason when it cannot.
    virtual std::optional<std::string> EnterFolder(const std::string& folder) = 0;
    // A shortcut that cannot be written is simply missing.
    virtual void CreateShortcut(const std::string& target, const std::string& name) = 0;
    // Whether path names a file, or a link to one.
    virtual bool IsFile(const std::string& path) = 0;
    // Starts the plan's program in the current folder; the reason when it
    // cannot be started.
    virtual std::optional<std::string> Start(const LaunchPlan& plan) = 0;
};

struct LauncherSetup {
    std::string ownPath;      // the running launcher's file
    std::string userProfile;  // below which the installation is
    bool is64BitWindows = true;
    std::string dataWord;  // follows "Data\ " for the older program
    System system = kThisSystem;
};

// Takes the launcher's lock, waiting up to 2 seconds for a launcher that is
// ending. False when another launcher keeps it, or the lock cannot be had;
// the user has been told.
bool TakeLauncherLock(SingleInstanceLock& lock, LauncherServices& services);

class Launcher {
  public:
    Launcher(LauncherSetup setup, LauncherServices& services);

    const std::string& caption() const { return setup_.ownPath; }
    const std::string& installationFolder() const { return installation_; }

    // Main window creation: the installation folder becomes the current
    // folder, then the shortcuts are put on the desktop. A folder that
    // cannot be entered is reported, and the shortcuts are skipped.
    void Create();
    // One tick of the timer. The first starts the program; any later one
    // ends the launcher. True when the launcher is to end. Outside Windows
    // an installation without Exec/Racelens32 (a packaged launcher's)
    // starts the workstation beside the launcher instead.
    bool Tick();

    bool started() const { return started_; }
    // The launcher's exit status: 1 when the first tick started no program.
    int exitStatus() const { return startFailed_ ? 1 : 0; }

  private:
    LauncherSetup setup_;
    LauncherServices& services_;
    std::string installation_;
    bool started_ = false;
    bool startFailed_ = false;
    uint16_t ticks_ = 0;
};

}  // namespace racelens::launcher
