/*
 * Brings the program up in a fixed order and runs its message loop. The constructor settles where
 * messages go; Start then finds the folders, takes the instance lock, opens the database and
 * builds the windows, returning an exit status if the lock or the database fails. Run enters the
 * loop only when Start returns no status, and closing the main window quits that loop.
 */
#include "workstation.h"

#include <chrono>

#include <QApplication>

#include "desktop_shortcuts.h"
#include "environs.h"
#include "help_form.h"
#include "horse_history_form.h"
#include "instance_lock.h"
#include "main_form.h"
#include "message_boxes.h"
#include "platform_error.h"
#include "splash_form.h"

namespace racelens::workstation {

Workstation::Workstation(WorkstationOptions options)
    : options_(std::move(options)), state_(std::make_unique<ProgramState>()) {
    // A given Messages is only borrowed; messageBoxes_ stays null then, which Start tests later.
    if (options_.messages != nullptr) {
        messages_ = options_.messages;
    } else {
        messageBoxes_ = std::make_unique<MessageBoxes>();
        messages_ = messageBoxes_.get();
    }
    if (options_.views == nullptr) noViews_ = std::make_unique<Views>();
}

// Defined here because the unique_ptr members need the full types that the header only declares.
Workstation::~Workstation() = default;

std::optional<int> Workstation::Start() {
    const DesktopEnvironment environment;
    state_->folders = FoldersOfProfile(environment.UserProfileFolder());

    // The single-instance test comes first, so that a second copy ends
    // without opening any file: the database, the shortcut, the resources
    // folder and the history file stay the running copy's.
    lock_ = std::make_unique<SingleInstanceLock>(kInstanceLockName);
    try {
        // A wait of zero: a second copy learns at once that the lock is held.
        if (!lock_->Acquire(std::chrono::milliseconds(0))) {
            messages_->Message(kAlreadyRunningMessage);
            return kExitAlreadyRunning;
        }
    } catch (const PlatformError& e) {
        messages_->Error(
            std::string("Racelens32 cannot tell whether another copy is running.\n\n") + e.what());
        return kExitLockUnavailable;
    }

    try {
        StartDatabase(database_, *state_, options_.today());
    } catch (const IoError& e) {
        // The lock object goes before the message, not after the user has answered it.
        lock_.reset();
        messages_->Error(DatabaseFailureText(e, state_->folders.data));
        return kExitDatabaseUnavailable;
    }

    TSplash splash;
    splash.ShowNow();
    mainForm_ = std::make_unique<TMainForm>(MainFormContext{*state_, screen_, database_, *messages_,
                                                            [this] { MakeDesktopShortcuts(); }});
    // The boxes exist before the main window, so that start-up failures can be told; they get
    // their owner only now.
    if (messageBoxes_) messageBoxes_->SetOwner(mainForm_.get());
    mainForm_->UseViews(options_.views != nullptr ? *options_.views : *noViews_);
    windows_ = CreateSecondaryWindows(mainForm_.get());
    mainForm_->UseWindows(windows_.help, windows_.horseHistory);
    mainForm_->onClosed = [] { QCoreApplication::quit(); };
    // The main window first, so that no moment passes without a window.
    mainForm_->show();
    splash.close();
    return std::nullopt;
}

int Workstation::Run() {
    // Tests whether a status is present, not its value.
    if (const std::optional<int> status = Start()) return *status;
    return QApplication::exec();
}

void Workstation::MakeDesktopShortcuts() {
    MakeWorkstationShortcuts(QCoreApplication::applicationFilePath().toLocal8Bit().toStdString(),
                             state_->folders);
}

}  // namespace racelens::workstation
