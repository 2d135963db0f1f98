#include "ui/launcher_program.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#ifdef _WIN32
#include <windows.h>
#endif

#include "core/desktop_steps.h"
#include "environs.h"
#include "instance_lock.h"
#include "ui/launcher_forms.h"
#include "wow64.h"

namespace racelens::launcher {

namespace {

QString Local(const std::string& text) {
    return QString::fromLocal8Bit(text);
}

}  // namespace

QString LauncherSettingsFile() {
#ifdef _WIN32
    // Beside the workstation's settings, in LOCALAPPDATA when it is set.
    const std::string local = DesktopEnvironment().LocalApplicationDataFolder();
    if (!local.empty())
        return QDir::fromNativeSeparators(QString::fromLocal8Bit(local)) +
               "/Racelens/Racelens16.ini";
#endif
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/Racelens/Racelens16.ini";
}

LauncherProgram::LauncherProgram(LauncherOptions options) : options_(std::move(options)) {
    timer_.setInterval(static_cast<int>(kTickInterval.count()));
    timer_.callOnTimeout([this] { Tick(); });
}

LauncherProgram::~LauncherProgram() = default;

std::optional<int> LauncherProgram::Start() {
    lock_ = std::make_unique<SingleInstanceLock>(kLockName);
    if (!TakeLauncherLock(*lock_, *this)) return kExitAlreadyRunning;

    TLauncherSplash splash;
    splash.ShowNow();

    LauncherSetup setup;
    setup.ownPath = options_.ownPath.value_or(
        QCoreApplication::applicationFilePath().toLocal8Bit().toStdString());
    setup.userProfile = DesktopEnvironment().UserProfileFolder();
    setup.is64BitWindows = options_.is64BitWindows.value_or(Wow64().Is64BitWindows());
    const QSettings settings(LauncherSettingsFile(), QSettings::IniFormat);
    setup.dataWord = settings.value("OlderProgram/DataWord").toString().toLocal8Bit().toStdString();
    LauncherServices& services = *this;
    launcher_ = std::make_unique<Launcher>(setup, services);

    // Main window creation, then the timer: a message of the creation is
    // answered before the first tick can come.
    form_ = std::make_unique<TLauncherForm>(Local(launcher_->caption()));
    launcher_->Create();
    form_->ShowCentred();
    splash.close();
    timer_.start();
    return std::nullopt;
}

int LauncherProgram::Run() {
    if (const std::optional<int> status = Start()) return *status;
    return QCoreApplication::exec();
}

void LauncherProgram::Tick() {
    if (!launcher_->Tick()) return;
    timer_.stop();
    if (form_) form_->close();
    if (options_.onEnd)
        options_.onEnd();
    else
        QCoreApplication::exit(launcher_->exitStatus());
}

void LauncherProgram::Message(const std::string& text) {
    // No tick while the message stands, so that messages never stack and
    // the launcher does not end under the user's eyes.
    const bool ticking = timer_.isActive();
    timer_.stop();
    if (options_.message)
        options_.message(text);
    else
        QMessageBox::information(form_.get(), "Racelens16", Local(text));
    if (ticking) timer_.start();
}

std::optional<std::string> LauncherProgram::EnterFolder(const std::string& folder) {
    return launcher::EnterFolder(folder);
}

void LauncherProgram::CreateShortcut(const std::string& target, const std::string& name) {
    PutShortcut(target, name);
}

bool LauncherProgram::IsFile(const std::string& path) {
    return launcher::IsFile(path);
}

std::optional<std::string> LauncherProgram::Start(const LaunchPlan& plan) {
    // An absolute path and a list of arguments: nothing is read as a
    // command line. The current folder is the installation folder.
    QProcess process;
    process.setProgram(Local(plan.program));
    QStringList arguments;
    for (const std::string& argument : plan.arguments)
        arguments << Local(argument);
    process.setArguments(arguments);
#ifdef _WIN32
    // Windows hands a program one command line: the older program reads its
    // parameter text as it stands, and is shown as the plan says.
    if (!plan.parameterText.empty()) {
        process.setArguments({});
        process.setNativeArguments(Local(plan.parameterText));
    }
    const WORD show = plan.show == LaunchPlan::Show::kMaximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    process.setCreateProcessArgumentsModifier([show](QProcess::CreateProcessArguments* create) {
        create->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
        create->startupInfo->wShowWindow = show;
    });
#endif
    qint64 pid = 0;
    if (!process.startDetached(&pid)) return process.errorString().toLocal8Bit().toStdString();
    startedProcess_ = pid;
    return std::nullopt;
}

}  // namespace racelens::launcher
