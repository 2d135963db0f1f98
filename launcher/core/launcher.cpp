/*
 * Carries out the launch plan through LauncherServices and turns failures into messages for the
 * user. Create and the first Tick each enter the installation folder for themselves, so a failed
 * Create does not keep Tick from trying again. started_ tells the first tick from later ones, and
 * startFailed_ decides the exit status. TakeLauncherLock needs no Launcher, only the lock and the
 * services.
 */
#include "core/launcher.h"

#include "instance_lock.h"
#include "platform_error.h"

namespace racelens::launcher {

namespace {

std::string FolderProblem(const std::string& folder, const std::string& reason) {
    return "The installation folder " + folder + " cannot be entered: " + reason + ".";
}

}  // namespace

bool TakeLauncherLock(SingleInstanceLock& lock, LauncherServices& services) {
    try {
        // False means the lock stayed taken for the whole wait; an exception means the question
        // could not be answered. Both end in a message and false.
        if (lock.Acquire(kLockWait)) return true;
        services.Message(kAlreadyRunningMessage);
    } catch (const PlatformError& e) {
        services.Message(
            std::string("Racelens16 cannot tell whether another copy is running.\n\n") + e.what());
    }
    return false;
}

// installation_ reads setup_, not the moved-from parameter. This relies on setup_ being declared
// before it in the class.
Launcher::Launcher(LauncherSetup setup, LauncherServices& services)
    : setup_(std::move(setup)),
      services_(services),
      installation_(InstallationFolder(setup_.userProfile, setup_.system)) {}

void Launcher::Create() {
    if (const std::optional<std::string> problem = services_.EnterFolder(installation_)) {
        services_.Message(FolderProblem(installation_, *problem));
        return;
    }
    // Depends on the flag alone: when it is false on another system, this shortcut is made there
    // too.
    if (!setup_.is64BitWindows) services_.CreateShortcut(setup_.ownPath, kLauncherShortcut);
    if (const std::optional<std::string> workstation =
            WorkstationPath(setup_.ownPath, setup_.system)) {
        // A shortcut to nothing would fail only when the user clicks it.
        if (!services_.IsFile(*workstation)) {
            services_.Message("The shortcut \"" + std::string(kWorkstationShortcut) +
                              "\" was not made: the workstation " + *workstation +
                              " is not there.");
        } else {
            services_.CreateShortcut(*workstation, kWorkstationShortcut);
        }
    } else {
        services_.Message("The shortcut \"" + std::string(kWorkstationShortcut) +
                          "\" was not made: the launcher's file " + setup_.ownPath +
                          " is not named Racelens16, so the workstation beside it is not "
                          "known.");
    }
}

bool Launcher::Tick() {
    if (started_) {
        ++ticks_;
        return true;
    }
    // Set before anything can fail, so a failed start is not repeated: the next tick ends the
    // launcher.
    started_ = true;
    if (const std::optional<std::string> problem = services_.EnterFolder(installation_)) {
        startFailed_ = true;
        services_.Message(FolderProblem(installation_, *problem) + " No program was started.");
        return false;
    }
    LaunchPlan plan =
        PlanLaunch(installation_, setup_.is64BitWindows, setup_.dataWord, setup_.system);
    // On Windows a missing program stays in the plan and is left for Start to report.
    if (setup_.system != System::kWindows && !services_.IsFile(plan.program)) {
        const std::optional<std::string> beside = WorkstationPath(setup_.ownPath, setup_.system);
        // Replacing the path in the plan makes a failure message name the program that was tried.
        // If neither file exists, the installation's path stays.
        if (beside && services_.IsFile(*beside)) plan.program = *beside;
    }
    if (const std::optional<std::string> problem = services_.Start(plan)) {
        startFailed_ = true;
        services_.Message(plan.program + " could not be started: " + *problem + ".");
    }
    return false;
}

}  // namespace racelens::launcher
