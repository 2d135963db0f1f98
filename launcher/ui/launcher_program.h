// The launcher program from start to end: its lock, the splash, the main
// window and its timer, and the program it starts. The decisions are the
// core's Launcher; this is the part that needs Qt: windows, the timer,
// message boxes, the settings file and starting a process.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QTimer>

#include "core/launcher.h"

namespace racelens {
class SingleInstanceLock;
}

namespace racelens::launcher {

class TLauncherForm;

// Exit statuses of a start that ends before the timer runs.
inline constexpr int kExitAlreadyRunning = 2;

struct LauncherOptions {
    // The running program's file when none is given.
    std::optional<std::string> ownPath;
    // The system's answer when none is given.
    std::optional<bool> is64BitWindows;
    // Message boxes when none is given. A message stands until it returns.
    std::function<void(const std::string&)> message;
    // Quits the event loop when none is given.
    std::function<void()> onEnd;
};

// The launcher's settings file: (configuration folder)/Racelens/Racelens16.ini.
QString LauncherSettingsFile();

class LauncherProgram : private LauncherServices {
  public:
    explicit LauncherProgram(LauncherOptions options = {});
    ~LauncherProgram() override;
    LauncherProgram(const LauncherProgram&) = delete;
    LauncherProgram& operator=(const LauncherProgram&) = delete;

    // Runs the start up to the running timer; the exit status when the
    // launcher ends here instead.
    std::optional<int> Start();
    // Start, then the event loop until the launcher ends.
    int Run();

    TLauncherForm* mainForm() { return form_.get(); }
    // The exit status of a launcher that ended at its ticks.
    int exitStatus() const { return launcher_ ? launcher_->exitStatus() : 0; }
    // The process the first tick started, if any.
    std::optional<qint64> startedProcess() const { return startedProcess_; }

  private:
    void Message(const std::string& text) override;
    std::optional<std::string> EnterFolder(const std::string& folder) override;
    void CreateShortcut(const std::string& target, const std::string& name) override;
    bool IsFile(const std::string& path) override;
    std::optional<std::string> Start(const LaunchPlan& plan) override;
    void Tick();

    LauncherOptions options_;
    std::unique_ptr<SingleInstanceLock> lock_;
    std::unique_ptr<Launcher> launcher_;
    std::unique_ptr<TLauncherForm> form_;
    QTimer timer_;
    std::optional<qint64> startedProcess_;
};

}  // namespace racelens::launcher
