// The horse history list in the running workstation, under the offscreen
// platform: loaded when the window is shown and saved when it closes, the
// history window with its keys, mouse and buttons, and the walk of Left and
// Right.
#include <filesystem>
#include <fstream>

#include <QInputDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "testing/running_workstation.h"
#include "testing/spoken_name.h"

using namespace racelens;
using namespace racelens::workstation;
using namespace racelens::workstation::testing;
namespace fs = std::filesystem;

namespace {

// How an unused entry reads, both in the file and in the window's rows.
const std::string kEmpty = "@@@@@@@@@@@@@@@@@@@@";

// Read as binary so that the \r\n line ends are compared byte for byte. A file that cannot be
// opened gives an empty string.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    // The stream is a temporary and closes at the end of the statement, so the bytes are in the
    // file before the workstation starts.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A history file of these names, then empty entries up to 30.
std::string HistoryFile(std::vector<std::string> names) {
    // One name gives that name and 29 empty entries; names past the thirtieth would be cut.
    names.resize(30, kEmpty);
    std::string text;
    for (const std::string& name : names)
        text += name + "\r\n";
    return text;
}

QListWidget& Menu(QWidget& window) {
    return *window.findChild<QListWidget*>("HorseHistoryMenu");
}

QStringList Rows(QListWidget& list) {
    QStringList rows;
    for (int r = 0; r < list.count(); ++r)
        rows << list.item(r)->text();
    return rows;
}

}  // namespace

class HistoryViewTest : public QObject {
    Q_OBJECT

  private slots:
    void init() { profile = std::make_unique<TestProfile>(); }
    void cleanup() {
        // The workstation works on the profile's files, so it ends before the profile does.
        running.reset();
        profile.reset();
    }

    void theListIsKeptAcrossRuns();
    void theWindowListsTheHorsesShown();
    void pickingAnEntryShowsIt_data();
    void pickingAnEntryShowsIt();
    void anEmptyEntryCannotBePicked();
    void downStopsAtTheLastHorse();
    void enterOpensTheWindowOnlyWithAHorseOnTop();
    void leftAndRightWalkTheList();
    void aListThatCannotBeReadIsLeftAlone_data();
    void aListThatCannotBeReadIsLeftAlone();
    void aFailedSaveAsksBeforeClosing();
    void saveWritesANamedList();
    void loadReplacesTheList();
    void clearEmptiesTheList();
    void controlsHaveNames();

  private:
    // The list is read while the window is being shown, so a test puts its files in place before
    // calling this.
    void Start() {
        running = std::make_unique<RunningWorkstation>();
        QVERIFY(running->Start());
    }
    void Close() {
        running->form()->close();
        QVERIFY(!running->form()->isVisible());
    }
    // Opens the history window with Enter in the empty field and runs act in it.
    void InWindow(std::function<void(QWidget&)> act) {
        // Set up before the key press, because the press does not return while the modal window is
        // open. For the same reason act has to close the window, by Escape, a pick or one of the
        // buttons.
        const WhenModal when("HorseHistoryForm", std::move(act));
        running->PressInNameEdit(Qt::Key_Return);
    }

    std::unique_ptr<TestProfile> profile;
    std::unique_ptr<RunningWorkstation> running;
};

// The horse shown last comes first in the file, and a second start reads the same order back.
void HistoryViewTest::theListIsKeptAcrossRuns() {
    Start();
    for (const char* name : {"ARCTIC WREN", "BRASS LANTERN", "COPPER KETTLE"})
        running->LookUp(name);
    Close();
    QCOMPARE(Contents(profile->historyFile()),
             HistoryFile({"COPPER KETTLE", "BRASS LANTERN", "ARCTIC WREN"}));

    // Start builds the new workstation before its assignment would release the old one; resetting
    // first keeps two from running on one profile.
    running.reset();
    Start();
    QStringList rows;
    InWindow([&](QWidget& window) {
        rows = Rows(Menu(window));
        QTest::keyClick(&Menu(window), Qt::Key_Escape);
    });
    QCOMPARE(rows.mid(0, 4), (QStringList{"COPPER KETTLE", "BRASS LANTERN", "ARCTIC WREN",
                                          QString::fromStdString(kEmpty)}));
    QCOMPARE(rows.size(), 30);
    // Escape shows the horse on top.
    QVERIFY(running->PageRow(3).contains("COPPER KETTLE"));
}

// A horse shown after the start goes above the one loaded from the file, and its name is listed in
// capitals though it was typed in small letters.
void HistoryViewTest::theWindowListsTheHorsesShown() {
    Put(profile->historyFile(), HistoryFile({"ARCTIC WREN"}));
    Start();
    running->LookUp("brass lantern");
    QStringList rows;
    int current = -1;
    InWindow([&](QWidget& window) {
        rows = Rows(Menu(window));
        current = Menu(window).currentRow();
        QTest::keyClick(&Menu(window), Qt::Key_Escape);
    });
    QCOMPARE(rows.mid(0, 2), (QStringList{"BRASS LANTERN", "ARCTIC WREN"}));
    // The window opens on the newest entry.
    QCOMPARE(current, 0);
}

void HistoryViewTest::pickingAnEntryShowsIt_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("Enter") << 0;
    QTest::newRow("a left press") << 1;
}

// Both ways pick the fifth entry, row 4, and should leave the same list behind.
void HistoryViewTest::pickingAnEntryShowsIt() {
    QFETCH(int, how);
    Put(profile->historyFile(),
        HistoryFile({"ARCTIC WREN", "BRASS LANTERN", "ZEBRA ONE", "ZEBRA TWO", "COPPER KETTLE"}));
    Start();
    InWindow([&](QWidget& window) {
        QListWidget& menu = Menu(window);
        if (how == 0) {
            // The window opens on row 0, so four presses reach row 4.
            for (int i = 0; i < 4; ++i)
                QTest::keyClick(&menu, Qt::Key_Down);
            QTest::keyClick(&menu, Qt::Key_Return);
        } else {
            // An item view takes its mouse events on the viewport, and visualItemRect is in the
            // viewport's coordinates.
            QTest::mouseClick(menu.viewport(), Qt::LeftButton, {},
                              menu.visualItemRect(menu.item(4)).center());
        }
    });
    QVERIFY2(running->PageRow(3).contains("COPPER KETTLE"), qPrintable(running->PageRow(3)));
    Close();
    // The picked horse moves from fifth to first and the four above it go down one; it is not
    // listed twice.
    QCOMPARE(
        Contents(profile->historyFile()),
        HistoryFile({"COPPER KETTLE", "ARCTIC WREN", "BRASS LANTERN", "ZEBRA ONE", "ZEBRA TWO"}));
}

void HistoryViewTest::anEmptyEntryCannotBePicked() {
    Put(profile->historyFile(), HistoryFile({"ARCTIC WREN"}));
    Start();
    // Noted while the window is open and checked once it has closed. A failing QVERIFY inside the
    // lambda would return before Escape and leave the window blocking the test.
    bool openAfterEnter = false;
    bool openAfterPress = false;
    InWindow([&](QWidget& window) {
        QListWidget& menu = Menu(window);
        QTest::keyClick(&menu, Qt::Key_Down);  // from the top onto an empty entry
        QTest::keyClick(&menu, Qt::Key_Return);
        openAfterEnter = window.isVisible();
        // Row 9 lies well past the only horse.
        QTest::mouseClick(menu.viewport(), Qt::LeftButton, {},
                          menu.visualItemRect(menu.item(9)).center());
        openAfterPress = window.isVisible();
        QTest::keyClick(&menu, Qt::Key_Escape);
    });
    QVERIFY(openAfterEnter);
    QVERIFY(openAfterPress);
    QVERIFY(running->PageRow(3).contains("ARCTIC WREN"));
}

// Six presses from row 0 with three horses must end on row 2. A list of one horse differs: there
// Down does reach the empty entry below, which anEmptyEntryCannotBePicked relies on.
void HistoryViewTest::downStopsAtTheLastHorse() {
    Put(profile->historyFile(), HistoryFile({"ARCTIC WREN", "BRASS LANTERN", "COPPER KETTLE"}));
    Start();
    int row = -1;
    InWindow([&](QWidget& window) {
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(&Menu(window), Qt::Key_Down);
        row = Menu(window).currentRow();
        QTest::keyClick(&Menu(window), Qt::Key_Escape);
    });
    QCOMPARE(row, 2);
}

// A fresh profile has no history, so the top entry is empty and Enter must act as a plain lookup.
void HistoryViewTest::enterOpensTheWindowOnlyWithAHorseOnTop() {
    Start();
    int openings = 0;
    // Closes the window if it does open, so that a failure shows as a count and not as a test that
    // hangs.
    const WhenModal opened("HorseHistoryForm", [&](QWidget& window) {
        ++openings;
        window.close();
    });
    const qsizetype lines = running->PaneLines().size();
    running->PressInNameEdit(Qt::Key_Return);
    QCOMPARE(openings, 0);
    // The lookup of the empty field appends a blank page.
    QCOMPARE(running->PaneLines().size(), lines + 24);
}

void HistoryViewTest::leftAndRightWalkTheList() {
    Put(profile->historyFile(), HistoryFile({"ARCTIC WREN", "BRASS LANTERN", "COPPER KETTLE"}));
    Start();
    // Right after the start Left hands over entry 29, an empty entry, which
    // the picker then offers to correct.
    int pickers = 0;
    // Escape ends the picker; until then the key press that opened it does not return.
    const WhenModal pickerOpened("NoSuchHORSE", [&](QWidget& picker) {
        ++pickers;
        QTest::keyClick(picker.findChild<QListWidget*>("HorseList"), Qt::Key_Escape);
    });
    running->PressInNameEdit(Qt::Key_Left);
    QCOMPARE(pickers, 1);
    // From entry 29 the walk goes round to entry 0, and the next Right goes on to entry 1.
    running->PressInNameEdit(Qt::Key_Right);
    QVERIFY(running->PageRow(3).contains("ARCTIC WREN"));
    running->PressInNameEdit(Qt::Key_Right);
    QVERIFY(running->PageRow(3).contains("BRASS LANTERN"));
    // While walking, shown horses are not recorded.
    running->LookUp("COPPER KETTLE");
    // The walk still stands on entry 1, so Right gives entry 2. Had the lookup been recorded, the
    // list would run COPPER KETTLE, ARCTIC WREN, BRASS LANTERN and entry 2 would be BRASS LANTERN.
    running->PressInNameEdit(Qt::Key_Right);
    QVERIFY(running->PageRow(3).contains("COPPER KETTLE"));
    Close();
    // The order is as it was put there: neither the walk nor the lookup during it moved an entry.
    QCOMPARE(Contents(profile->historyFile()),
             HistoryFile({"ARCTIC WREN", "BRASS LANTERN", "COPPER KETTLE"}));
}

void HistoryViewTest::aListThatCannotBeReadIsLeftAlone_data() {
    QTest::addColumn<bool>("folder");
    QTest::newRow("a folder in its place") << true;
    QTest::newRow("a file larger than a list") << false;
}

// After a failed load the list must not be saved at the close, or the horse shown here would
// overwrite what could not be read.
void HistoryViewTest::aListThatCannotBeReadIsLeftAlone() {
    QFETCH(bool, folder);
    // 2 << 20 is 2,097,152 bytes, against a list of 30 short lines.
    const std::string large(2 << 20, 'A');
    if (folder)
        fs::create_directories(profile->historyFile());
    else
        Put(profile->historyFile(), large);
    Start();
    // One message at the start, naming the file.
    QCOMPARE(running->messages.errors.size(), size_t{1});
    QVERIFY(QString::fromStdString(running->messages.errors[0])
                .contains(QString::fromStdString(profile->historyFile())));
    running->LookUp("ARCTIC WREN");
    Close();
    // Closing asks nothing: the save is left out, not tried and failed.
    QVERIFY(running->messages.questions.empty());
    if (folder)
        QVERIFY(fs::is_directory(profile->historyFile()));
    else
        QVERIFY(Contents(profile->historyFile()) == large);
}

void HistoryViewTest::aFailedSaveAsksBeforeClosing() {
    Start();
    running->LookUp("ARCTIC WREN");
    // The resources folder gives way to a file: nothing can be saved there.
    fs::remove_all(profile->resources());
    Put(profile->resources(), "not a folder");
    // One answer for each close: the first refuses and keeps the window open, the second lets it
    // close with the list unsaved.
    running->messages.answers = {false, true};
    running->form()->close();
    QVERIFY(running->form()->isVisible());
    QCOMPARE(running->messages.questions.size(), size_t{1});
    const QString question = QString::fromStdString(running->messages.questions[0]);
    QVERIFY2(question.contains(QString::fromStdString(profile->historyFile())),
             qPrintable(question));
    QVERIFY2(question.contains("System message: "), qPrintable(question));
    running->form()->close();
    QVERIFY(!running->form()->isVisible());
    // The second close tries again and asks again.
    QCOMPARE(running->messages.questions.size(), size_t{2});
}

void HistoryViewTest::saveWritesANamedList() {
    Put(profile->historyFile(), HistoryFile({"ARCTIC WREN", "BRASS LANTERN"}));
    Start();
    bool closedAfter = false;
    // The name box opens inside the click on SAVE, which itself happens inside the history window,
    // so this has to be waiting before either opens.
    const WhenModal asked("SaveListDialog", [](QWidget& box) {
        auto& input = static_cast<QInputDialog&>(box);
        input.setTextValue("Spring meet");
        input.accept();
    });
    InWindow([&](QWidget& window) {
        QTest::mouseClick(window.findChild<QPushButton*>("SaveButton"), Qt::LeftButton);
        // No Escape is sent: SAVE closes the history window by itself.
        closedAfter = !window.isVisible();
    });
    QVERIFY(closedAfter);
    // A named list has the same form as the history file, with its empty entries up to 30.
    QCOMPARE(Contents(profile->resources() + "/Spring meet.Lst"),
             HistoryFile({"ARCTIC WREN", "BRASS LANTERN"}));
    // The window's end shows the horse on top.
    QVERIFY(running->PageRow(3).contains("ARCTIC WREN"));
}

void HistoryViewTest::loadReplacesTheList() {
    Put(profile->historyFile(), HistoryFile({"ARCTIC WREN"}));
    // These lists are shorter than 30 entries; the file saved at the close shows the rest filled
    // with empty ones.
    Put(profile->resources() + "/Autumn.Lst", "COPPER KETTLE\r\nBRASS LANTERN\r\n");
    Put(profile->resources() + "/Spring.Lst", "BRASS LANTERN\r\n");
    QStringList offered;
    const WhenModal asked("LoadListDialog", [&](QWidget& box) {
        auto& input = static_cast<QInputDialog&>(box);
        offered = input.comboBoxItems();
        input.setTextValue("Autumn");
        input.accept();
    });
    Start();
    InWindow([&](QWidget& window) {
        QTest::mouseClick(window.findChild<QPushButton*>("LoadButton"), Qt::LeftButton);
    });
    // The names are offered without their .Lst ending and in alphabetical order.
    QCOMPARE(offered, (QStringList{"Autumn", "Spring"}));
    // Loading closes the window too, and the loaded list's first horse is the one shown.
    QVERIFY(running->PageRow(3).contains("COPPER KETTLE"));
    Close();
    // ARCTIC WREN is gone: the loaded list takes the old one's place and is not added to it.
    QCOMPARE(Contents(profile->historyFile()), HistoryFile({"COPPER KETTLE", "BRASS LANTERN"}));
}

void HistoryViewTest::clearEmptiesTheList() {
    Put(profile->historyFile(), HistoryFile({"ARCTIC WREN"}));
    Start();
    // The yes to the question that CLEAR asks.
    running->messages.answers = {true};
    // Counted before the window opens, so that a page added as it closes would show up.
    const qsizetype lines = running->PaneLines().size();
    InWindow([&](QWidget& window) {
        QTest::mouseClick(window.findChild<QPushButton*>("ClearButton"), Qt::LeftButton);
    });
    QCOMPARE(running->messages.questions.size(), size_t{1});
    // Nothing is left to show.
    QCOMPARE(running->PaneLines().size(), lines);
    Close();
    // A cleared list is still written, as 30 empty entries.
    QCOMPARE(Contents(profile->historyFile()), HistoryFile({}));
}

void HistoryViewTest::controlsHaveNames() {
    Put(profile->historyFile(), HistoryFile({"ARCTIC WREN"}));
    Start();
    // Where the window fits on the test's screen beside the main window.
    running->form()->move(20, 30);
    QStringList names;
    int rows = 0;
    QPoint offset;
    InWindow([&](QWidget& window) {
        names << SpokenName(window);
        for (const char* name : {"HorseHistoryMenu", "SaveButton", "LoadButton", "ClearButton"})
            names << SpokenName(*window.findChild<QWidget*>(name));
        rows = Menu(window).count();
        // Taken while the window is open, relative to the main window, so the result does not
        // depend on where that one was moved.
        offset = window.pos() - running->form()->pos();
        QTest::keyClick(&Menu(window), Qt::Key_Escape);
    });
    QCOMPARE(names,
             (QStringList{"Horse History", "Horse history", "SAVE", "LOAD", "CLEAR"}));
    QCOMPARE(rows, 30);
    // The window stands 4 pixels right of the main window's left edge; its height on the screen is
    // not checked.
    QCOMPARE(offset.x(), 4);
}

// The test class with Q_OBJECT is declared in this source file, so its moc file is included at the
// end, where the class is already known.
QTEST_MAIN(HistoryViewTest)
#include "history_view_test.moc"
