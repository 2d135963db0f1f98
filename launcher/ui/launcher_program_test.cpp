// The launcher program under the offscreen platform in a profile, desktop,
// runtime and configuration folder of the test's own: the lock, the
// shortcuts, the program started and the end, and the messages that stop
// the timer while they stand.
#include "ui/launcher_program.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#endif

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include "instance_lock.h"
#include "shortcut.h"
#include "temp_folder.h"
#include "test_environment.h"
#include "testing/test_database.h"
#include "ui/launcher_forms.h"

using namespace racelens;
using namespace racelens::launcher;
namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
constexpr const char* kSep = "\\";
constexpr const char* kExtension = ".EXE";
#else
constexpr const char* kSep = "/";
constexpr const char* kExtension = "";
#endif

struct Places {
    racelens::testing::TempFolder root;
    racelens::testing::TestEnvironment environment{root.path()};
    const std::string& profile = environment.profile;
    const std::string& desktop = environment.desktop;
    std::string installation = profile + kSep + "BrackwaterData" + kSep + "Racelens";
    fs::path before = fs::current_path();

    ~Places() { fs::current_path(before); }

    std::string exec(const char* program) const {
        return installation + kSep + "Exec" + kSep + program + kExtension;
    }
    std::string shortcut(const char* name) const { return desktop + "/" + ShortcutFileName(name); }
    // An installation with the racing database and the built workstation.
    void Install() const {
        workstation::testing::WriteProfileDatabase(profile, workstation::testing::SmallDatabase());
        fs::create_directories(installation + "/Exec");
#ifdef _WIN32
        fs::copy_file(RACELENS32_PROGRAM, exec("Racelens32"));
#else
        fs::create_symlink(RACELENS32_PROGRAM, exec("Racelens32"));
#endif
    }
};

std::string Text(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Whether the workstation of this test's runtime folder holds its lock.
bool WorkstationRuns() {
    SingleInstanceLock lock("!Racelens32@@@");
    return !lock.Acquire(std::chrono::milliseconds(0));
}

// A program the test had started, ended by its process number.
struct StartedProgram {
    qint64 pid;
#ifdef _WIN32
    void End() const {
        if (HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, static_cast<DWORD>(pid))) {
            TerminateProcess(process, 1);
            CloseHandle(process);
        }
    }
#else
    void End() const { ::kill(static_cast<pid_t>(pid), SIGTERM); }
#endif
    ~StartedProgram() { End(); }
};

}  // namespace

class LauncherProgramTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        places = std::make_unique<Places>();
        messages.clear();
        onMessage = nullptr;
        ended = false;
    }
    void cleanup() { places.reset(); }

    void startsTheWorkstationAndEnds();
    void aRunningLauncherRefusesTheNext();
    void noTickWhileAMessageStands();
    void aProgramThatCannotBeStartedIsReported();
    void theProgramStartsTheInstalledWorkstation();

  private:
    LauncherOptions Options(std::string ownPath, bool is64) {
        LauncherOptions options;
        options.ownPath = std::move(ownPath);
        options.is64BitWindows = is64;
        options.message = [this](const std::string& text) {
            messages << QString::fromStdString(text);
            if (onMessage) onMessage();
        };
        options.onEnd = [this] { ended = true; };
        return options;
    }

    std::unique_ptr<Places> places;
    QStringList messages;
    std::function<void()> onMessage;
    bool ended = false;
};

void LauncherProgramTest::startsTheWorkstationAndEnds() {
    places->Install();
    const std::string own = places->exec("Racelens16");
    // 32-bit Windows would start the older program, not the workstation.
    LauncherProgram launcher(Options(own, kThisSystem == System::kWindows));
    QCOMPARE(launcher.Start(), std::optional<int>());

    QVERIFY(launcher.mainForm() != nullptr);
    QCOMPARE(launcher.mainForm()->windowTitle(), QString::fromStdString(own));
    QVERIFY(launcher.mainForm()->isVisible());
    QVERIFY(fs::equivalent(fs::current_path(), places->installation));
#ifndef _WIN32
    // Both shortcuts, as on a 32-bit system: the launcher's own, and the
    // workstation's beside it (Windows links: the platform layer's tests).
    QVERIFY(Text(places->shortcut(kLauncherShortcut)).find("\"" + own + "\"") != std::string::npos);
    QVERIFY(Text(places->shortcut(kWorkstationShortcut))
                .find("\"" + places->exec("Racelens32") + "\"") != std::string::npos);
#endif
    QVERIFY(!launcher.startedProcess());

    // The first tick starts the workstation, the next ends the launcher.
    QTRY_VERIFY_WITH_TIMEOUT(launcher.startedProcess().has_value(), 3000);
    QVERIFY(!ended);
    QTRY_VERIFY_WITH_TIMEOUT(ended, 3000);
    QVERIFY(!launcher.mainForm()->isVisible());
    QCOMPARE(messages, QStringList{});
    QCOMPARE(launcher.exitStatus(), 0);

    // The workstation came up on the database below the profile, offscreen;
    // the test ends it, whatever happens.
    const StartedProgram workstation{*launcher.startedProcess()};
    QTRY_VERIFY_WITH_TIMEOUT(WorkstationRuns(), 20000);
    workstation.End();
    QTRY_VERIFY_WITH_TIMEOUT(!WorkstationRuns(), 20000);
}

void LauncherProgramTest::aRunningLauncherRefusesTheNext() {
#ifdef _WIN32
    QSKIP("A Windows mutex is taken again by the thread that holds it: there a second instance "
          "is another process");
#endif
    SingleInstanceLock first(kLockName);
    QVERIFY(first.Acquire(std::chrono::milliseconds(0)));
    LauncherProgram launcher(Options(places->exec("Racelens16"), true));
    QCOMPARE(launcher.Start(), std::optional<int>(kExitAlreadyRunning));
    QCOMPARE(messages, QStringList{"Whoa!  Only one instance of Racelens16.EXE at a time."});
    QVERIFY(launcher.mainForm() == nullptr);
#ifndef _WIN32
    QVERIFY(!fs::exists(places->shortcut(kWorkstationShortcut)));
#endif
}

void LauncherProgramTest::noTickWhileAMessageStands() {
    // No installation folder: a message at creation and one at the first
    // tick. Each stands for longer than two ticks, as a message box would.
    QStringList endedWhileShown;
    onMessage = [&] {
        QTest::qWait(2500);
        endedWhileShown << (ended ? "ended" : "running");
    };
    LauncherProgram launcher(Options(places->exec("Racelens16"), true));
    QCOMPARE(launcher.Start(), std::optional<int>());
    QCOMPARE(messages.size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(messages.size() == 2, 3000);
    QVERIFY(!ended);
    QTRY_VERIFY_WITH_TIMEOUT(ended, 3000);
    QCOMPARE(endedWhileShown, (QStringList{"running", "running"}));
    const QString problem = "The installation folder " +
                            QString::fromStdString(places->installation) + " cannot be entered: ";
    QCOMPARE(messages.size(), 2);
    QVERIFY2(messages[0].startsWith(problem), qPrintable(messages[0]));
    QVERIFY2(messages[1].startsWith(messages[0]), qPrintable(messages[1]));
    QVERIFY2(messages[1].endsWith(". No program was started."), qPrintable(messages[1]));
    QCOMPARE(launcher.exitStatus(), 1);
#ifndef _WIN32
    QCOMPARE(messages, (QStringList{problem + "No such file or directory.",
                                    problem + "No such file or directory. No program was started."}));
    QVERIFY(!fs::exists(places->shortcut(kWorkstationShortcut)));
#endif
    QVERIFY(!launcher.startedProcess());
}

void LauncherProgramTest::aProgramThatCannotBeStartedIsReported() {
    fs::create_directories(places->installation + "/Exec");
    LauncherProgram launcher(Options(places->exec("Racelens16"), true));
    QCOMPARE(launcher.Start(), std::optional<int>());
    // The workstation is not there: no shortcut to it, and no start.
    QCOMPARE(messages,
             QStringList{"The shortcut \"Brackwater RACELENS-32\" was not made: the "
                         "workstation " +
                         QString::fromStdString(places->exec("Racelens32")) + " is not there."});
    QVERIFY(!fs::exists(places->shortcut(kWorkstationShortcut)));
    QTRY_VERIFY_WITH_TIMEOUT(messages.size() == 2, 3000);
    QVERIFY(!ended);
    QTRY_VERIFY_WITH_TIMEOUT(ended, 3000);
#ifdef _WIN32
    QVERIFY2(messages[1].startsWith(QString::fromStdString(places->exec("Racelens32")) +
                                    " could not be started: "),
             qPrintable(messages[1]));
#else
    QCOMPARE(messages[1], QString::fromStdString(places->exec("Racelens32")) +
                              " could not be started: execv: No such file or directory.");
#endif
    QCOMPARE(launcher.exitStatus(), 1);
}

void LauncherProgramTest::theProgramStartsTheInstalledWorkstation() {
#ifdef _WIN32
    QSKIP("Its stand-in workstation is a shell script");
#endif
    // The launcher itself, run from the installation; in place of the
    // workstation a program that notes where and how it was started.
    fs::create_directories(places->installation + "/Exec");
    const std::string own = places->exec("Racelens16");
    fs::copy_file(RACELENS16_PROGRAM, own);
    const std::string note = places->root.path() + "started.txt";
    std::ofstream(places->exec("Racelens32")) << "#!/bin/sh\necho \"$PWD|$#\" > '" << note << "'\n";
    fs::permissions(places->exec("Racelens32"), fs::perms::owner_all);

    QProcess launcher;
    launcher.start(QString::fromStdString(own), {});
    QVERIFY(launcher.waitForFinished(15000));
    QCOMPARE(launcher.exitStatus(), QProcess::NormalExit);
    QCOMPARE(launcher.exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(fs::exists(note) && !Text(note).empty(), 5000);
    QCOMPARE(Text(note), places->installation + "|0\n");
    QVERIFY(Text(places->shortcut(kWorkstationShortcut))
                .find("\"" + places->exec("Racelens32") + "\"") != std::string::npos);
}

QTEST_MAIN(LauncherProgramTest)
#include "launcher_program_test.moc"
