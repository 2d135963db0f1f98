// The workstation program from start to end: the database start-up, the
// single-instance lock, the splash window, the main window and the other
// windows, and the message loop. Everything it makes lives as long as it.
#pragma once

#include <memory>
#include <optional>

#include "clock.h"
#include "core/commands.h"
#include "core/folders.h"
#include "core/messages.h"
#include "core/racing_database.h"
#include "core/text_screen.h"
#include "views/view_services.h"

namespace racelens {
class SingleInstanceLock;
}

namespace racelens::workstation {

class QtShell;
class MessageBoxes;
class TMainForm;
class THelpForm;
class Views;
class TerminationSignals;

inline constexpr char kInstanceLockName[] = "!Racelens32@@@";
inline constexpr char kAlreadyRunningMessage[] =
    "Whoa!  Only one instance of Racelens32.EXE at a time.";

inline constexpr char kNoProfileFolderMessage[] =
    "Racelens32 cannot start: no profile folder is known.\n\n"
    "Neither HOME nor USERPROFILE is set, and the racing database and the "
    "resources folder are found below the profile folder.";

// Exit statuses of a start that ends before the message loop.
inline constexpr int kExitDatabaseUnavailable = 1;
inline constexpr int kExitAlreadyRunning = 2;
inline constexpr int kExitLockUnavailable = 3;
inline constexpr int kExitNoProfileFolder = 4;

struct WorkstationOptions {
    TodaySource today = LocalTodayDayNumber;
    // Message boxes when none is given.
    Messages* messages = nullptr;
    // The desktop shell when none is given.
    Shell* shell = nullptr;
    // The system's printer dialog when none is given.
    PrinterDialog printerDialog;
    // SIGTERM and SIGHUP close the main window; the program's own choice,
    // not a test's in-process one.
    bool closeOnTerminationSignals = false;
};

class Workstation {
  public:
    explicit Workstation(WorkstationOptions options = {});
    ~Workstation();
    Workstation(const Workstation&) = delete;
    Workstation& operator=(const Workstation&) = delete;

    // Runs the start-up up to the shown main window. Gives the exit status
    // when the program ends here instead (no profile folder, no database,
    // another instance);
    // nothing when the message loop is to run.
    std::optional<int> Start();
    // Start, then the message loop until the main window has closed.
    int Run();

    const Folders& folders() const { return folders_; }
    TextScreen& screen() { return screen_; }
    RacingDatabase& database() { return database_; }
    TMainForm* mainForm() { return mainForm_.get(); }
    const CommandTable& commands() const { return commands_; }

  private:
    void MakeDesktopShortcuts();

    WorkstationOptions options_;
    std::unique_ptr<MessageBoxes> messageBoxes_;
    Messages* messages_ = nullptr;
    std::unique_ptr<QtShell> qtShell_;
    Shell* shell_ = nullptr;
    std::unique_ptr<SingleInstanceLock> lock_;
    std::unique_ptr<TerminationSignals> terminationSignals_;
    Folders folders_;
    RacingDatabase database_;
    TextScreen screen_;
    CommandTable commands_;
    std::unique_ptr<TMainForm> mainForm_;
    std::unique_ptr<Views> views_;
};

}  // namespace racelens::workstation
