// Test support for the window tests of the views: the workstation program
// started on a database in a profile folder of the test's own (with its own
// desktop and runtime folders, so that neither the user's files nor a
// running workstation's lock are touched), and helpers to type into the
// name entry field, to act on a modal window once it opens, and to read
// the text pane.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "database_description.h"
#include "program/workstation.h"
#include "temp_folder.h"
#include "test_environment.h"
#include "testing/recording_messages.h"
#include "testing/test_database.h"
#include "ui/glass_pane.h"
#include "ui/main_form.h"

namespace racelens::workstation::testing {

struct TestProfile {
    racelens::testing::TempFolder root;
    racelens::testing::TestEnvironment environment{root.path()};
    const std::string& profile = environment.profile;
    const std::string& desktop = environment.desktop;

    explicit TestProfile(const dbwriter::DatabaseDescription& db = SmallDatabase()) {
        WriteProfileDatabase(profile, db);
    }

    std::string resources() const { return FoldersOfProfile(profile).resources; }
    std::string historyFile() const { return resources() + kFolderSeparator + "History.Lst"; }
};

// The workstation started and shown, on 20 March 2020.
class RunningWorkstation {
  public:
    RecordingMessages messages;

    RunningWorkstation() : workstation_(Options(messages)) {}
    ~RunningWorkstation() {
        if (form() != nullptr && form()->isVisible()) {
            messages.answers.assign(8, true);  // a failing save does not hold the close
            form()->close();
        }
    }

    // False when the start ended before the message loop.
    bool Start() {
        if (workstation_.Start()) return false;
        if (!QTest::qWaitForWindowExposed(form())) return false;
        // The window show runs from the event loop.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return true;
    }

    TMainForm* form() { return workstation_.mainForm(); }
    QLineEdit& nameEdit() { return form()->nameEdit(); }

    // Types text into the name entry field and presses Enter; the posted
    // key presses that follow are delivered too.
    void LookUp(const QString& text) {
        QTest::keyClicks(&nameEdit(), text);
        PressInNameEdit(Qt::Key_Return);
    }
    void PressInNameEdit(Qt::Key key) {
        QTest::keyClick(&nameEdit(), key);
        Settle();
    }
    static void Settle() {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    QStringList PaneLines() {
        QStringList lines;
        for (int i = 0; i < form()->glass().lineCount(); ++i)
            lines << form()->glass().LineText(i);
        return lines;
    }
    // Row r (1 to 24) of the page appended last.
    QString PageRow(int r) {
        const QStringList lines = PaneLines();
        const qsizetype at = lines.size() - 24 + r - 1;
        return at >= 0 && at < lines.size() ? lines[at] : QString();
    }

  private:
    static WorkstationOptions Options(RecordingMessages& messages) {
        WorkstationOptions options;
        options.today = [] { return Day(2020, 3, 20); };
        options.messages = &messages;
        return options;
    }

    Workstation workstation_;
};

// Runs act once on the modal window named name as soon as it is the active
// modal window, while this object lives (five seconds at most). Made before
// the key press that opens the window.
class WhenModal {
  public:
    WhenModal(const QString& name, std::function<void(QWidget&)> act)
        : name_(name), act_(std::move(act)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start(10);
    }
    WhenModal(const WhenModal&) = delete;
    WhenModal& operator=(const WhenModal&) = delete;

    bool ran() const { return ran_; }

  private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        const bool open = modal != nullptr && modal->objectName() == name_ && modal->isVisible();
        if (!open && ++ticks_ < 500) return;
        timer_.stop();
        if (!open) return;
        ran_ = true;
        act_(*modal);
    }

    QString name_;
    std::function<void(QWidget&)> act_;
    QTimer timer_;
    int ticks_ = 0;
    bool ran_ = false;
};

}  // namespace racelens::workstation::testing
