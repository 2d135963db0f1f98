// The start-up of the workstation program against a database in a
// temporary profile folder, under the offscreen platform.
#include "program/workstation.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#ifndef _WIN32
#include <signal.h>
#endif

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include "instance_lock.h"
#include "program/desktop_shortcuts.h"
#include "shortcut.h"
#include "temp_folder.h"
#include "test_environment.h"
#include "testing/recording_messages.h"
#include "testing/recording_shell.h"
#include "testing/test_database.h"
#include "ui/glass_pane.h"
#include "ui/main_form.h"
#include "ui/settings_file.h"
#include "wow64.h"

using namespace racelens;
using namespace racelens::workstation;
namespace fs = std::filesystem;

namespace {

using racelens::workstation::testing::RecordingMessages;
using racelens::workstation::testing::RecordingShell;

// A profile, a desktop and a runtime folder of the test's own, so that
// neither the user's files nor a running workstation's lock are touched.
struct Places {
    racelens::testing::TempFolder root;
    racelens::testing::TestEnvironment environment{root.path()};
    const std::string& profile = environment.profile;
    const std::string& desktop = environment.desktop;

    std::string dataFolder() const { return workstation::testing::DataFolderOf(profile); }
    std::string resources() const { return FoldersOfProfile(profile).resources; }
    std::string desktopFile(const char* name) const {
        return desktop + "/" + ShortcutFileName(name);
    }
};

// The test's own messages and desktop; the printer dialog chooses a PDF
// file, so that no printer of the machine's is ever used.
WorkstationOptions Options(RecordingMessages& messages, RecordingShell* shell = nullptr,
                           const std::string& pdf = {}, int* printerDialogs = nullptr) {
    WorkstationOptions options;
    options.today = [] { return workstation::testing::Day(2020, 3, 20); };
    options.messages = &messages;
    options.shell = shell;
    options.printerDialog = [pdf, printerDialogs](QPrinter& printer, QWidget*) {
        if (printerDialogs != nullptr) ++*printerDialogs;
        printer.setOutputFileName(QString::fromStdString(pdf));
        return !pdf.empty();
    };
    return options;
}

// Closes every modal window as soon as it shows and keeps their names.
class ModalCloser {
  public:
    ModalCloser() {
        timer_.callOnTimeout([this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                shown << modal->objectName();
                if (onShown) onShown(*modal);
                modal->close();
            }
        });
        timer_.start(5);
    }
    QStringList shown;
    std::function<void(QWidget&)> onShown;

  private:
    QTimer timer_;
};

QStringList GlassLines(GlassPane& pane) {
    QStringList lines;
    for (int i = 0; i < pane.lineCount(); ++i)
        lines << pane.LineText(i);
    return lines;
}

}  // namespace

class WorkstationTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        places = std::make_unique<Places>();
        workstation::testing::WriteProfileDatabase(places->profile,
                                                   workstation::testing::SmallDatabase());
    }
    void cleanup() { places.reset(); }

    void startsAndShowsTheBanner();
    void everyCommandIsBoundOnceTheViewsAreBuilt();
    void keysReachTheirViews();
    void conditionBookAndWebPageOpen();
    void fromAHorsesPageToItsChartsAndThroughTheTrainerView();
    void aRaceTakenInTheChartBrowserIsDrawn();
    void secondInstanceIsRefused();
    void missingDatabaseFileEndsTheStart_data();
    void missingDatabaseFileEndsTheStart();
    void launcherShortcutGoesOn64Bit();
    void withoutAProfileFolderNothingStarts();
    void aShortcutThatCannotStartTheProgramIsNotWritten_data();
    void aShortcutThatCannotStartTheProgramIsNotWritten();
    void aLogoutOrAClosedTerminalSavesTheHistory_data();
    void aLogoutOrAClosedTerminalSavesTheHistory();

  private:
    std::unique_ptr<Places> places;
};

void WorkstationTest::startsAndShowsTheBanner() {
    RecordingMessages messages;
    Workstation workstation(Options(messages));
    QCOMPARE(workstation.Start(), std::optional<int>());
    TMainForm* form = workstation.mainForm();
    QVERIFY(form != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QCoreApplication::processEvents();

    QCOMPARE(workstation.folders().data, places->dataFolder());
    const QStringList lines = GlassLines(form->glass());
    QCOMPARE(lines.size(), 24);
    QCOMPARE(lines[22], QString(20, ' ') + "updated through :  Mon 16-Mar-2020" + QString(25, ' '));

    // The other windows exist, hidden, owned by the main window.
    for (const char* name :
         {"NoSuchCOMBO", "NoSuchHORSE", "NoSuchTRAINER", "NoSuchJockey", "HorseHistoryForm",
          "PDFbooks", "HelpForm", "WebLinkForm", "ChartBrowser"}) {
        QWidget* window = form->findChild<QWidget*>(name);
        QVERIFY2(window != nullptr, name);
        QVERIFY2(!window->isVisible(), name);
    }

#ifndef _WIN32
    // A desktop entry in the test's desktop folder; Windows puts a link on
    // the desktop the registry names (the platform layer's tests).
    QVERIFY(fs::exists(places->desktopFile(kWorkstationShortcut)));
#endif
    QVERIFY(fs::is_directory(places->resources()));
#ifndef _WIN32
    // This instance holds the lock now (on Windows this thread would take
    // its mutex again).
    SingleInstanceLock other(kInstanceLockName);
    QVERIFY(!other.Acquire(std::chrono::milliseconds(0)));
#endif

    QTest::keyClick(&form->nameEdit(), Qt::Key_Escape);
    QVERIFY(!form->isVisible());
    QVERIFY(!workstation.database().isOpen());
    QVERIFY(messages.errors.empty());
}

void WorkstationTest::everyCommandIsBoundOnceTheViewsAreBuilt() {
    RecordingMessages messages;
    Workstation workstation(Options(messages));
    QVERIFY(!workstation.Start());
    for (int c = 0; c < static_cast<int>(Command::kCount); ++c)
        QVERIFY2(workstation.commands().IsBound(static_cast<Command>(c)),
                 qPrintable(QString("command %1 has no view").arg(c)));
    workstation.mainForm()->close();
}

void WorkstationTest::keysReachTheirViews() {
    RecordingMessages messages;
    RecordingShell shell;
    const std::string pdf = places->root.path() + "screen.pdf";
    int printerDialogs = 0;
    Workstation workstation(Options(messages, &shell, pdf, &printerDialogs));
    QVERIFY(!workstation.Start());
    TMainForm* form = workstation.mainForm();
    QVERIFY(QTest::qWaitForWindowActive(form));
    QCoreApplication::processEvents();
    QLineEdit& name = form->nameEdit();
    ModalCloser closer;
    // Left and Right walk the horse history list (its own tests show how).
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_F1, Qt::Key_F2, Qt::Key_F5, Qt::Key_F9,
                        Qt::Key_F10, Qt::Key_F11, Qt::Key_F12, Qt::Key_Home}) {
        QTest::keyClick(&name, key);
        QCoreApplication::processEvents();
    }
    // F1 chose the PDF file, F2 printed on it; the lists opened nothing.
    QCOMPARE(printerDialogs, 1);
    QVERIFY(fs::file_size(pdf) > 0);
    QCOMPARE(closer.shown, (QStringList{"ChartBrowser", "WebLinkForm", "PDFbooks", "NoSuchTRAINER",
                                        "NoSuchJockey"}));
    QVERIFY(shell.documents.empty());
    QVERIFY(shell.webPages.empty());
    QCOMPARE(messages.messages, std::vector<std::string>{"[HOME]"});
    QCOMPARE(messages.errors, std::vector<std::string>{});
    QCOMPARE(GlassLines(form->glass()).size(), 24);
    QVERIFY(form->isVisible());
    // The offscreen platform hands the activation back to no window when a
    // modal one closes; a desktop gives it to the main window.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));

    // The lookup appends the horse's page below the banner.
    QTest::keyClicks(&name, "brass lantern");
    QTest::keyClick(&name, Qt::Key_Return);
    const QStringList lines = GlassLines(form->glass());
    QCOMPARE(lines.size(), 48);
    QVERIFY2(lines[24 + 2].contains("BRASS LANTERN"), qPrintable(lines[24 + 2]));
    QVERIFY(name.text().isEmpty());
    // The field keeps the focus within its window; whether the window is
    // still the active one is the platform's matter, and the offscreen one
    // may hand the activation to another window late on a loaded machine.
    QCOMPARE(form->focusWidget(), static_cast<QWidget*>(&name));
    form->close();
    // The database files close with the main window.
    QVERIFY(!workstation.database().isOpen());
}

void WorkstationTest::conditionBookAndWebPageOpen() {
    RecordingMessages messages;
    RecordingShell shell;
    Workstation workstation(Options(messages, &shell));
    QVERIFY(!workstation.Start());
    TMainForm* form = workstation.mainForm();
    QVERIFY(QTest::qWaitForWindowActive(form));
    QCoreApplication::processEvents();
    // Placed while the workstation runs: the list is read at its showing.
    const std::string book = places->resources() + kFolderSeparator + "Spring Book.pdf";
    QVERIFY(std::ofstream(book).good());

    ModalCloser closer;
    // Down picks the first row where nothing is selected yet.
    closer.onShown = [](QWidget& window) {
        auto* list = window.findChild<QListWidget*>();
        QVERIFY(list != nullptr);
        if (list->selectedItems().isEmpty()) QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
    };
    QTest::keyClick(&form->nameEdit(), Qt::Key_F10);
    QTest::keyClick(&form->nameEdit(), Qt::Key_F9);
    QCOMPARE(closer.shown, (QStringList{"PDFbooks", "WebLinkForm"}));
    QCOMPARE(shell.documents, std::vector<std::string>{book});
    // The first entry, the update page, has no address until one is set.
    QVERIFY(shell.webPages.empty());
    QCOMPARE(messages.messages.size(), size_t{1});
    QVERIFY(QString::fromStdString(messages.messages[0]).contains("UpdateSite"));
    form->close();
}

void WorkstationTest::fromAHorsesPageToItsChartsAndThroughTheTrainerView() {
    RecordingMessages messages;
    Workstation workstation(Options(messages));
    QVERIFY(!workstation.Start());
    TMainForm* form = workstation.mainForm();
    QVERIFY(QTest::qWaitForWindowActive(form));
    QCoreApplication::processEvents();
    QLineEdit& name = form->nameEdit();
    QTest::keyClicks(&name, "arctic wren");
    QTest::keyClick(&name, Qt::Key_Return);
    QCOMPARE(GlassLines(form->glass()).size(), 48);

    // Down: the chart of its newest race, 16 March, in place of everything.
    QTest::keyClick(&name, Qt::Key_Down);
    QStringList lines = GlassLines(form->glass());
    QCOMPARE(lines.size(), 24);
    QVERIFY2(lines[1].startsWith("  Date: Mon 16-Mar-2020"), qPrintable(lines[1]));
    // Up from the newest race: the horse's page again, after the chart.
    QTest::keyClick(&name, Qt::Key_Up);
    QTRY_COMPARE(GlassLines(form->glass()).size(), 48);
    lines = GlassLines(form->glass());
    QVERIFY2(lines[24 + 2].contains("ARCTIC WREN"), qPrintable(lines[24 + 2]));

    // F11: ASHBY THOMAS, ARCTIC WREN's trainer; in the browser the line
    // after ARCTIC WREN's is COPPER KETTLE's.
    QString picker, browser;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) return;
        picker = modal->objectName();
        QTimer::singleShot(0, [&] {
            QWidget* combo = QApplication::activeModalWidget();
            if (combo == nullptr) return;
            browser = combo->objectName();
            QWidget* list = combo->findChild<QWidget*>("ComboList");
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Return);
        });
        QTest::keyClick(modal->focusWidget(), Qt::Key_Return);
    });
    QTest::keyClick(&name, Qt::Key_F11);
    QCOMPARE(picker, QString("NoSuchTRAINER"));
    QCOMPARE(browser, QString("NoSuchCOMBO"));
    QTRY_COMPARE(GlassLines(form->glass()).size(), 72);
    lines = GlassLines(form->glass());
    QVERIFY2(lines[48 + 2].contains("COPPER KETTLE"), qPrintable(lines[48 + 2]));
    QVERIFY(messages.errors.empty());
    form->close();
}

void WorkstationTest::aRaceTakenInTheChartBrowserIsDrawn() {
    RecordingMessages messages;
    Workstation workstation(Options(messages));
    QVERIFY(!workstation.Start());
    TMainForm* form = workstation.mainForm();
    QVERIFY(QTest::qWaitForWindowActive(form));
    QCoreApplication::processEvents();
    // The newest date (16 March), its one track, its one race.
    QString browser;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) return;
        browser = modal->objectName();
        for (const char* name : {"DateListBox", "TrackListBox", "RaceListBox"}) {
            auto* list = modal->findChild<QListWidget*>(name);
            if (list == nullptr || list->count() == 0) return;
            list->setCurrentRow(0);
        }
        QTest::keyClick(modal->findChild<QListWidget*>("RaceListBox"), Qt::Key_Return);
        if (modal->isVisible()) modal->close();
    });
    QTest::keyClick(&form->nameEdit(), Qt::Key_F5);
    QCOMPARE(browser, QString("ChartBrowser"));
    const QStringList lines = GlassLines(form->glass());
    QCOMPARE(lines.size(), 24);
    QVERIFY2(lines[1].startsWith("  Date: Mon 16-Mar-2020"), qPrintable(lines[1]));
    QVERIFY(messages.errors.empty());
    form->close();
}

void WorkstationTest::secondInstanceIsRefused() {
#ifdef _WIN32
    QSKIP("A Windows mutex is taken again by the thread that holds it: there a second instance "
          "is another process");
#endif
    SingleInstanceLock first(kInstanceLockName);
    QVERIFY(first.Acquire(std::chrono::milliseconds(0)));
    // The refusal comes before any file is opened: a missing database file
    // goes unnoticed.
    fs::remove(places->dataFolder() + "CHART.MAP");
    RecordingMessages messages;
    Workstation workstation(Options(messages));
    QCOMPARE(workstation.Start(), std::optional<int>(kExitAlreadyRunning));
    QCOMPARE(messages.messages,
             std::vector<std::string>{"Whoa!  Only one instance of Racelens32.EXE at a time."});
    QVERIFY(workstation.mainForm() == nullptr);
    QVERIFY(!workstation.database().isOpen());
    // Nothing of the running copy's was made or written.
    QVERIFY(!fs::exists(places->desktopFile(kWorkstationShortcut)));
    QVERIFY(!fs::exists(places->resources()));
    QVERIFY(first.held());
}

void WorkstationTest::missingDatabaseFileEndsTheStart_data() {
    QTest::addColumn<QString>("file");
    for (const char* file : workstation::testing::kDatabaseFiles)
        QTest::newRow(file) << file;
}

void WorkstationTest::missingDatabaseFileEndsTheStart() {
    QFETCH(QString, file);
    fs::remove(places->dataFolder() + file.toStdString());
    RecordingMessages messages;
    Workstation workstation(Options(messages));
    QCOMPARE(workstation.Start(), std::optional<int>(kExitDatabaseUnavailable));
    QCOMPARE(messages.errors.size(), size_t{1});
    const QString text = QString::fromStdString(messages.errors[0]);
    QVERIFY2(text.contains(QString::fromStdString(places->dataFolder()) + file), qPrintable(text));
#ifdef _WIN32
    QVERIFY2(text.contains("not found") || text.contains("cannot find the file"), qPrintable(text));
#else
    QVERIFY2(text.contains("No such file or directory"), qPrintable(text));
#endif
    QVERIFY2(text.contains("looked in: " + QString::fromStdString(places->dataFolder())),
             qPrintable(text));
    QVERIFY(workstation.mainForm() == nullptr);
    QVERIFY(!workstation.database().isOpen());
    // No lock was taken: the next start may run.
    SingleInstanceLock next(kInstanceLockName);
    QVERIFY(next.Acquire(std::chrono::milliseconds(0)));
}

void WorkstationTest::launcherShortcutGoesOn64Bit() {
#ifdef _WIN32
    QSKIP("Checks the desktop entries of the test's desktop folder");
#endif
    if (!Wow64().Is64BitWindows()) QSKIP("the launcher's shortcut stays on a 32-bit system");
    const std::string launcher = places->desktopFile(kLauncherShortcut);
    QVERIFY(std::ofstream(launcher).good());
    RecordingMessages messages;
    Workstation workstation(Options(messages));
    QVERIFY(!workstation.Start());
    QVERIFY(!fs::exists(launcher));
    workstation.mainForm()->close();
}

void WorkstationTest::withoutAProfileFolderNothingStarts() {
    RecordingMessages messages;
    Workstation workstation(Options(messages));
    std::optional<int> status;
    {
        const racelens::testing::ScopedVariable noHome("HOME", std::nullopt);
        const racelens::testing::ScopedVariable noProfile("USERPROFILE", std::nullopt);
        status = workstation.Start();
    }

    QCOMPARE(status, std::optional<int>(kExitNoProfileFolder));
    QCOMPARE(messages.errors.size(), size_t{1});
    QVERIFY2(QString::fromStdString(messages.errors[0]).contains("no profile folder is known"),
             messages.errors[0].c_str());
    QVERIFY(messages.messages.empty());
    QVERIFY(workstation.mainForm() == nullptr);
    QVERIFY(!workstation.database().isOpen());
    QVERIFY(!fs::exists(places->desktopFile(kWorkstationShortcut)));
    SingleInstanceLock next(kInstanceLockName);
    QVERIFY(next.Acquire(std::chrono::milliseconds(0)));
}

void WorkstationTest::aShortcutThatCannotStartTheProgramIsNotWritten_data() {
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<QString>("why");
    QTest::newRow("folder name not UTF-8") << QByteArray("/opt/Gr\xfcn/Racelens32") << "not UTF-8";
    QTest::newRow("no path") << QByteArray() << "empty";
}

void WorkstationTest::aShortcutThatCannotStartTheProgramIsNotWritten() {
#ifdef _WIN32
    QSKIP("Checks the desktop entries of the test's desktop folder");
#endif
    QFETCH(QByteArray, program);
    QFETCH(QString, why);
    const Folders folders = FoldersOfProfile(places->profile);
    MakeWorkstationShortcuts("/opt/racelens/Racelens32", folders);
    const std::string file = places->desktopFile(kWorkstationShortcut);
    std::ifstream in(file);
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    QVERIFY(good.find("Exec=\"/opt/racelens/Racelens32\"") != std::string::npos);

    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("Brackwater RACELENS-32.*left as it was.*" + why));
    MakeWorkstationShortcuts(program.toStdString(), folders);
    std::ifstream after(file);
    QCOMPARE(std::string((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>()),
             good);
}

QTEST_MAIN(WorkstationTest)
void WorkstationTest::aLogoutOrAClosedTerminalSavesTheHistory_data() {
    QTest::addColumn<int>("signal");
#ifdef _WIN32
    QTest::newRow("no such signals on Windows") << 0;
#else
    QTest::newRow("SIGTERM, as at a logout") << int{SIGTERM};
    QTest::newRow("SIGHUP, as from a closed terminal") << int{SIGHUP};
#endif
}

void WorkstationTest::aLogoutOrAClosedTerminalSavesTheHistory() {
    QFETCH(int, signal);
#ifdef _WIN32
    Q_UNUSED(signal);
    QSKIP("Windows ends a program with a close of its window, not a signal");
#else
    // The program itself, on the test's profile, offscreen.
    const std::string history = places->resources() + "/History.Lst";
    QProcess program;
    program.start(RACELENS32_PROGRAM, {});
    QVERIFY(program.waitForStarted(10000));
    // The resources folder is made when the main window shows, and the
    // history list is read there; from then on a close writes it.
    QTRY_VERIFY_WITH_TIMEOUT(fs::exists(places->resources()), 20000);
    QVERIFY(!fs::exists(history));
    ::kill(static_cast<pid_t>(program.processId()), signal);
    if (!program.waitForFinished(20000)) {
        program.kill();
        program.waitForFinished(5000);
        QFAIL("the workstation did not end on the signal");
    }
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(fs::exists(history));
#endif
}

#include "workstation_test.moc"
