// The workstation program from start to end: the database start-up, the
// single-instance lock, the splash window, the main window and the other
// windows, and the message loop. Everything it makes lives as long as it.
#pragma once

#include <memory>
#include <optional>

#include "clock.h"
#include "messages.h"
#include "program_state.h"
#include "racing_database.h"
#include "secondary_windows.h"
#include "text_screen.h"
#include "views.h"

namespace racelens {
class SingleInstanceLock;
}

namespace racelens::workstation {

class MessageBoxes;
class TMainForm;

inline constexpr char kInstanceLockName[] = "!Racelens32@@@";
inline constexpr char kAlreadyRunningMessage[] =
    "Whoa!  Only one instance of Racelens32.EXE at a time.";

// Exit statuses of a start that ends before the message loop.
inline constexpr int kExitDatabaseUnavailable = 1;
inline constexpr int kExitAlreadyRunning = 2;
inline constexpr int kExitLockUnavailable = 3;

struct WorkstationOptions {
    TodaySource today = LocalTodayDayNumber;
    // Message boxes when none is given.
    Messages* messages = nullptr;
    // The views; none built means every view does nothing.
    Views* views = nullptr;
};

class Workstation {
  public:
    explicit Workstation(WorkstationOptions options = {});
    ~Workstation();
    Workstation(const Workstation&) = delete;
    Workstation& operator=(const Workstation&) = delete;

    // Runs the start-up up to the shown main window. Gives the exit status
    // when the program ends here instead (no database, another instance);
    // nothing when the message loop is to run.
    std::optional<int> Start();
    // Start, then the message loop until the main window has closed.
    int Run();

    ProgramState& state() { return *state_; }
    TextScreen& screen() { return screen_; }
    RacingDatabase& database() { return database_; }
    TMainForm* mainForm() { return mainForm_.get(); }
    const SecondaryWindows& windows() const { return windows_; }

  private:
    void MakeDesktopShortcuts();

    WorkstationOptions options_;
    std::unique_ptr<MessageBoxes> messageBoxes_;
    Messages* messages_ = nullptr;
    std::unique_ptr<Views> noViews_;
    std::unique_ptr<SingleInstanceLock> lock_;
    std::unique_ptr<ProgramState> state_;
    TextScreen screen_;
    RacingDatabase database_;
    std::unique_ptr<TMainForm> mainForm_;
    SecondaryWindows windows_;
};

}  // namespace racelens::workstation
