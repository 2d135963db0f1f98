#include "program/workstation.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include <QApplication>
#include <QFile>

#include "environs.h"
#include "instance_lock.h"
#include "platform_error.h"
#include "program/desktop_shortcuts.h"
#include "shortcut.h"
#include "ui/help_form.h"
#include "ui/main_form.h"
#include "ui/message_boxes.h"
#include "ui/qt_shell.h"
#include "ui/splash_form.h"
#include "ui/termination_signals.h"
#include "views/views.h"

namespace racelens::workstation {

Workstation::Workstation(WorkstationOptions options) : options_(std::move(options)) {
    if (options_.messages != nullptr) {
        messages_ = options_.messages;
    } else {
        messageBoxes_ = std::make_unique<MessageBoxes>();
        messages_ = messageBoxes_.get();
    }
    if (options_.shell != nullptr) {
        shell_ = options_.shell;
    } else {
        qtShell_ = std::make_unique<QtShell>();
        shell_ = qtShell_.get();
    }
    if (!options_.printerDialog) options_.printerDialog = ShowPrinterDialog;
}

Workstation::~Workstation() {
    terminationSignals_.reset();
    // The views' windows stand over the main window; they go first.
    views_.reset();
}

std::optional<int> Workstation::Start() {
    const DesktopEnvironment environment;
    // Without a profile folder every path would start at the root of the
    // file system, and the resources folder would be made there.
    if (environment.UserProfileFolder().empty()) {
        messages_->Error(kNoProfileFolderMessage);
        return kExitNoProfileFolder;
    }
    folders_ = FoldersOfProfile(environment.UserProfileFolder());
    // From here a logout or a closed terminal closes the main window as the
    // user would, once the event loop runs.
    if (options_.closeOnTerminationSignals) {
        terminationSignals_ = std::make_unique<TerminationSignals>([this] {
            if (mainForm_ && mainForm_->isVisible()) mainForm_->close();
        });
    }

    // The single-instance test comes first, so that a second copy ends
    // without opening any file: the database, the shortcut, the resources
    // folder and the history file stay the running copy's.
    lock_ = std::make_unique<SingleInstanceLock>(kInstanceLockName);
    try {
        if (!lock_->Acquire(std::chrono::milliseconds(0))) {
            messages_->Message(kAlreadyRunningMessage);
            return kExitAlreadyRunning;
        }
    } catch (const PlatformError& e) {
        messages_->Error(
            std::string("Racelens32 cannot tell whether another copy is running.\n\n") + e.what());
        return kExitLockUnavailable;
    }

    CurrentHorse startHorse;
    try {
        startHorse = StartDatabase(database_, folders_.data, options_.today());
    } catch (const IoError& e) {
        lock_.reset();
        messages_->Error(DatabaseFailureText(e, folders_.data));
        return kExitDatabaseUnavailable;
    }

    TSplash splash;
    splash.ShowNow();
    mainForm_ = std::make_unique<TMainForm>(
        MainFormContext{commands_, screen_, database_.dates.lastChartDayText, *messages_,
                        [this] { MakeDesktopShortcuts(); }});
    if (messageBoxes_) messageBoxes_->SetOwner(mainForm_.get());
    // The resources folder is there before any view reads or writes in it.
    commands_.OnWindowShown([this] { CreateResourcesFolder(folders_); });
    mainForm_->UseHelpWindow(new THelpForm(mainForm_.get()));
    views_ = std::make_unique<Views>(ViewContext{database_, folders_, screen_, *mainForm_,
                                                 *messages_, mainForm_.get(), commands_},
                                     ViewServices{*shell_, options_.printerDialog},
                                     std::move(startHorse));
    mainForm_->onClosed = [this] {
        database_.Close();
        QCoreApplication::quit();
    };
    // The main window first, so that no moment passes without a window.
    mainForm_->show();
    splash.close();
    return std::nullopt;
}

int Workstation::Run() {
    if (const std::optional<int> status = Start()) return *status;
    return QApplication::exec();
}

void Workstation::MakeDesktopShortcuts() {
    std::string program = QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
    // Qt gives no path for a program whose folder name is not in the
    // locale's encoding; the system's own link still names it, so that the
    // log can say what is wrong with it.
    if (program.empty()) {
        std::error_code ignored;
        program = std::filesystem::read_symlink("/proc/self/exe", ignored).string();
    }
    // The installation's link the program was started through, not the
    // build tree or package folder behind it.
    const QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty())
        program = StartedProgramPath(QFile::encodeName(arguments.first()).toStdString(), program);
    MakeWorkstationShortcuts(program, folders_);
}

}  // namespace racelens::workstation
