// The main window under the offscreen platform: its controls, the key
// table and the character filter of the name entry field, the lookup, the
// captions and the close.
#include "ui/main_form.h"

#include <filesystem>
#include <memory>

#include <QApplication>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMimeData>
#include <QAccessible>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTimer>

#include "core/folders.h"
#include "core/racing_database.h"
#include "core/screen_guide.h"
#include "temp_folder.h"
#include "testing/recording_messages.h"
#include "testing/spoken_name.h"
#include "testing/test_database.h"
#include "ui/glass_pane.h"
#include "ui/help_form.h"
#include "ui/key_table.h"

using namespace racelens;
using namespace racelens::workstation;

namespace {

// FakeViews looks at the first character alone: an entry that begins with '@' counts as no horse,
// so the history window declines to open and the Enter goes on to a plain lookup.
inline constexpr char kEmptyHistoryEntry[] = "@@@@@@@@@@@@@@@@@@@@";

// Views that record what they are asked, bound into the window's commands
// as the real views bind theirs.
class FakeViews {
  public:
    // The reference is kept for the life of the views, so the text screen must be built before
    // them and destroyed after them. Fixture's member order sees to that.
    explicit FakeViews(TextScreen& screen) : screen_(screen) {}

    // What ran, in running order. A call is recorded before its command does anything else, so a
    // command that throws or hands over a horse still leaves its own entry ahead of whatever
    // follows.
    std::vector<std::string> calls;
    std::string firstEntry = kEmptyHistoryEntry;
    // Set, the history window declines and the Enter becomes a lookup; that lookup clears it
    // again, so the next Enter on an empty field can open the window.
    bool showCurrentHorse = false;
    // Null until Fixture has built the window. The lookup and the history window use it without a
    // check, so neither may run before Fixture sets it.
    TMainForm* form = nullptr;
    bool failSave = false;
    bool failShow = false;
    // Sampled inside the close step. After the close the database is shut either way, so the order
    // of saving and closing could not be told later.
    bool databaseOpenAtSave = false;
    // Runs inside the Left key's command, after "WalkBack" is recorded and while horseHistoryMode
    // is set. A test uses it to act as a view that hands over a horse in mid-command.
    std::function<void()> onWalkBack;
    // The object name of the widget that held the focus while the lookup ran. The window gives the
    // focus back to the field afterwards, so it has to be caught here; with no focus widget the
    // old value stays.
    std::string focusAtLookup;
    bool horseHistoryMode = true;
    // -1 lies outside the window's modes 0 to 3, so a lookup that never ran cannot pass for one
    // that drew mode 0.
    int lastAlternateViewMode = -1;
    RacingDatabase* database = nullptr;

    // Each command bound here captures this object by pointer, so the views must stay in place for
    // as long as the window can run a command. A test may bind a command again afterwards to put
    // its own in place.
    void Bind(CommandTable& commands) {
        commands.BindLookUp([this](const LookUpRequest& request) {
            calls.push_back("ShowHorse:" + request.name);
            lastAlternateViewMode = request.alternateViewMode;
            if (QWidget* focus = QApplication::focusWidget())
                focusAtLookup = focus->objectName().toStdString();
            // The throw leaves before SetColours and AppendScreen, so the half page stays in the
            // text screen and GLASS keeps what it had. failingViewIsReported checks this by
            // comparing the pane before and after.
            if (failShow) {
                // Half a page drawn, then the read fails.
                screen_.WriteAt(1, 1, "HALF");
                throw IoError("HORSE.IDX", 7, "Input/output error");
            }
            screen_.Empty();
            screen_.Clear();
            screen_.WriteAt(3, 6, request.name);
            showCurrentHorse = false;
            // As past performances hand their page to GLASS.
            form->SetColours(kPastPerformanceColours);
            // Appending adds 24 lines below what the pane already shows. The screen must be filled
            // by now, since this is the step that carries it into GLASS.
            form->AppendScreen();
        });
        // Makes a command that records its name and returns false. The inner lambda copies the
        // pointer to the name, which stays good after Bind returns because the names passed in are
        // string literals.
        auto record = [this](const char* call) {
            return [this, call] {
                calls.push_back(call);
                return false;
            };
        };
        commands.Bind(Command::kDown, record("RaceListDown"));
        commands.Bind(Command::kUp, record("RaceListUp"));
        // One key, two meanings: walking the horse history, or stepping through the races of a
        // card. The mode is read when the key is pressed, so a test can set horseHistoryMode after
        // the binding.
        commands.Bind(Command::kLeft, [this] {
            calls.push_back(horseHistoryMode ? "WalkBack" : "PreviousRaceOfCard");
            if (horseHistoryMode && onWalkBack) onWalkBack();
            return false;
        });
        commands.Bind(Command::kRight, [this] {
            calls.push_back(horseHistoryMode ? "WalkForward" : "NextRaceOfCard");
            return false;
        });
        // The result decides what Enter does with an empty field. False means no window was shown,
        // and a lookup with an empty name follows; true means the window dealt with the Enter, and
        // the lookup comes from LookUpName instead.
        commands.Bind(Command::kHistoryWindow, [this] {
            if (showCurrentHorse || firstEntry.rfind('@', 0) == 0) return false;
            // The first showing is told apart from later ones, so a test sees
            // "OpenHistoryWindow:first" once and plain "OpenHistoryWindow" after it.
            calls.push_back(firstShowing_ ? "OpenHistoryWindow:first" : "OpenHistoryWindow");
            firstShowing_ = false;
            // As the history window ends: entry 0 to the field, and an Enter.
            form->LookUpName(firstEntry);
            return true;
        });
        commands.Bind(Command::kTrainerView, record("ShowTrainerView"));
        commands.Bind(Command::kJockeyView, record("ShowJockeyView"));
        commands.Bind(Command::kChartBrowser, record("ShowChartBrowser"));
        commands.Bind(Command::kFigureGraph, record("ShowFigureGraph"));
        commands.Bind(Command::kHorseNote, record("ShowHorseNote"));
        commands.Bind(Command::kWebLinks, record("OpenWebLink"));
        commands.Bind(Command::kConditionBooks, record("OpenConditionBook"));
        commands.Bind(Command::kPrinterSetup, record("PrinterSetup"));
        commands.Bind(Command::kPrint, record("PrintScreen"));
        commands.Bind(Command::kScreenGuide, record("ShowScreenGuide"));
        commands.OnWindowShown([this] { calls.push_back("LoadHistory"); });
        // The close step returns true to agree to the close. A throw stands for a save that
        // failed, and the window must then stay open with its database.
        commands.OnClose([this] {
            calls.push_back("SaveHistory");
            databaseOpenAtSave = database != nullptr && database->isOpen();
            if (failSave) throw IoError("History.Lst", std::nullopt, "Read-only file system");
            return true;
        });
    }

  private:
    TextScreen& screen_;
    bool firstShowing_ = true;
};

using racelens::workstation::testing::RecordingMessages;

// A started main window on the small database.
struct Fixture {
    // Members are destroyed in reverse order, so the folder comes first here: it must still exist
    // while the database and the window above it are taken down.
    racelens::testing::TempFolder profile;
    Folders folders = FoldersOfProfile(profile.path() + "user");
    TextScreen screen;
    std::unique_ptr<RacingDatabase> databaseHolder = std::make_unique<RacingDatabase>();
    // Bound by dereferencing databaseHolder, so it has to be declared after it.
    RacingDatabase& database = *databaseHolder;
    RecordingMessages messages;
    CommandTable commands;
    FakeViews views{screen};
    // Declared after the screen, messages, commands and views because the window keeps references
    // to the first three and runs commands that reach into the views. Being later, it is destroyed
    // before all of them.
    std::unique_ptr<TMainForm> form;
    THelpForm* help = nullptr;

    // The order matters: the database files are written before they are opened, the window exists
    // before the views and the help window are tied to it, and all of that is done before show(),
    // which sets off the window-shown step.
    Fixture() {
        workstation::testing::WriteProfileDatabase(folders.userProfile,
                                                   workstation::testing::SmallDatabase());
        StartDatabase(database, folders.data, workstation::testing::Day(2020, 3, 20));
        views.Bind(commands);
        // The last member is an empty function, so no desktop shortcut is made by a test run. The
        // chart day is copied as text, while commands, screen and messages are passed by reference
        // and must outlive the window.
        form = std::make_unique<TMainForm>(
            MainFormContext{commands, screen, database.dates.lastChartDayText, messages, {}});
        // As the program does: the files close once the window has.
        form->onClosed = [this] { database.Close(); };
        // From here on a lookup may run; before this the views had no window to append their page
        // to.
        views.form = form.get();
        views.database = &database;
        help = new THelpForm(form.get());
        form->UseHelpWindow(help);
        form->show();
        // Lets the work queued by the showing finish, so that a test starts from a settled window.
        QCoreApplication::processEvents();
    }
};

QStringList GlassLines(GlassPane& pane) {
    QStringList lines;
    for (int i = 0; i < pane.lineCount(); ++i)
        lines << pane.LineText(i);
    return lines;
}

// A QStringList lets QCOMPARE name the first entry that differs when a test fails.
QStringList Calls(const FakeViews& views) {
    QStringList calls;
    for (const std::string& c : views.calls)
        calls << QString::fromStdString(c);
    return calls;
}

}  // namespace

// Qt Test runs init before and cleanup after each test function, and again for each data row, so
// every case gets a new window, database and profile folder and nothing carries over. A slot
// ending in _data supplies the rows for the function of the same name without that ending.
class MainFormTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup() { fixture.reset(); }

    void controlsStandWhereLaidOut_data();
    void controlsStandWhereLaidOut();
    void windowHasItsSizeTitleAndHiddenButtons();
    void controlsHaveAccessibleNames();
    void coloursAndFonts();
    void windowCreationShowsTheBanner();
    void windowShowRunsOnce();

    void characterFilter_data();
    void characterFilter();
    void enterLooksUpAndRefocuses();
    void lookupsPileUpInGlass();
    void handedOverHorseArrivesAfterTheHandler();
    void keyTable_data();
    void keyTable();
    void theGuideNamesEveryKeyOfTheTable();
    void enterWithEmptyField_data();
    void enterWithEmptyField();
    void failingViewIsReported();
    void textFromAnInputMethodOrADropIsFiltered_data();
    void textFromAnInputMethodOrADropIsFiltered();
    void wholePageInViewAfterAppend();

    void captionsLeadToViews_data();
    void captionsLeadToViews();
    void printLabelIsTealWhilePrinting();
    void alternateViewCycles();
    void orientToggles();
    void helpWindowWhileButtonHeld_data();
    void helpWindowWhileButtonHeld();

    void escapeClosesWindowAndFiles();
    void failedSaveKeepsWindowOpen();

  private:
    QLineEdit& nameEdit() { return fixture->form->nameEdit(); }
    GlassPane& glass() { return fixture->form->glass(); }
    // Finds a control by its object name. The result is null when the name is unknown or the
    // control is not of type T, so asking for a QPushButton also checks the kind of control.
    template <typename T = QWidget>
    T* control(const char* name) {
        return fixture->form->findChild<T*>(name);
    }

    std::unique_ptr<Fixture> fixture;
};

void MainFormTest::init() {
    fixture = std::make_unique<Fixture>();
    QVERIFY(QTest::qWaitForWindowActive(fixture->form.get()));
    QCoreApplication::processEvents();
    // Showing the window has already recorded "LoadHistory". Clearing it lets the tests compare
    // the whole list of calls with just what their own keys and clicks caused.
    fixture->views.calls.clear();
    fixture->messages.messages.clear();
    // The lookup is set off by the focus leaving the field, so a test that began with the focus
    // elsewhere would press Enter to no effect.
    QVERIFY(nameEdit().hasFocus());
}

void MainFormTest::controlsStandWhereLaidOut_data() {
    QTest::addColumn<QString>("name");
    // Compared for labels alone. The rows for NameEdit and GLASS leave it empty because they are
    // not QLabels and have no caption.
    QTest::addColumn<QString>("caption");
    // A function-key label sits in the bottom-left corner of a large label:
    // the one control that may cover another.
    QTest::addColumn<QString>("sitsIn");
    // The other side of sitsIn: the large label's row names the small one it holds. Both are
    // needed because the overlap check runs from each control's own point of view.
    QTest::addColumn<QString>("holds");
    QTest::newRow("NameEdit") << "NameEdit"
                              << ""
                              << ""
                              << "";
    QTest::newRow("ORIENT") << "ORIENT"
                            << "[orient]"
                            << ""
                            << "";
    QTest::newRow("AlternateView") << "AlternateView"
                                   << "0"
                                   << ""
                                   << "";
    QTest::newRow("HardCopyLabel") << "HardCopyLabel"
                                   << "PRINT"
                                   << ""
                                   << "";
    QTest::newRow("GLASS") << "GLASS"
                           << ""
                           << ""
                           << "";
    QTest::newRow("WebLinkLabel") << "WebLinkLabel"
                                  << "Web Links"
                                  << ""
                                  << "f9label";
    QTest::newRow("ChartLabel") << "ChartLabel"
                                << "PDF Resources"
                                << ""
                                << "f10label";
    QTest::newRow("TrainerLabel") << "TrainerLabel"
                                  << "TRAINER"
                                  << ""
                                  << "f11label";
    QTest::newRow("JockeyLabel") << "JockeyLabel"
                                 << "JOCKEY"
                                 << ""
                                 << "f12label";
    // The blank after F9 belongs to the caption; the text is compared exactly, here and in
    // controlsHaveAccessibleNames.
    QTest::newRow("f9label") << "f9label"
                             << "F9 "
                             << "WebLinkLabel"
                             << "";
    QTest::newRow("f10label") << "f10label"
                              << "F10"
                              << "ChartLabel"
                              << "";
    QTest::newRow("f11label") << "f11label"
                              << "F11"
                              << "TrainerLabel"
                              << "";
    QTest::newRow("f12label") << "f12label"
                              << "F12"
                              << "JockeyLabel"
                              << "";
}

void MainFormTest::controlsStandWhereLaidOut() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, sitsIn);
    QFETCH(QString, holds);
    QWidget* widget = control(name.toLatin1().constData());
    QVERIFY(widget != nullptr);
    QVERIFY(widget->isVisible());
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->alignment(), Qt::AlignCenter);
    }
    const QRect place = widget->geometry();
    const QSize window = fixture->form->size();
    // Inside the window from its top-left corner on; GLASS may run on past
    // the right edge by its border's width.
    QVERIFY(!place.isEmpty());
    QVERIFY(place.left() >= 0 && place.top() >= 0);
    // The right edge is left unchecked on purpose. GLASS starts at 0 and is 972 wide in a window
    // of 970, so a check of it would fail by design; its bottom, 51 + 411, is well inside 557.
    QVERIFY(place.left() < window.width() && place.bottom() < window.height());
    if (!sitsIn.isEmpty()) {
        const QRect large = control(sitsIn.toLatin1().constData())->geometry();
        QVERIFY(large.contains(place));
        QCOMPARE(place.left(), large.left());
        // The small label hangs 45 pixels below the top of the large one, flush with its left
        // edge. With the contains check above, the large label must be taller than 45 for the
        // small one to fit.
        QCOMPARE(place.top(), large.top() + 45);
        QCOMPARE(place.width(), 30);
    }
    // No other control shown in the window covers any part of it.
    for (QWidget* other : fixture->form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Hidden controls are passed over, which covers the three buttons that are never shown,
        // and so are separate windows such as the help window, whose geometry is in screen
        // coordinates.
        if (other == widget || !other->isVisible() || other->isWindow()) continue;
        // For a row where sitsIn or holds is empty, a control without an object name would be
        // skipped here as well. controlsHaveAccessibleNames catches such a control, since its
        // empty name would not be in the expected list.
        if (other->objectName() == sitsIn || other->objectName() == holds) continue;
        QVERIFY2(!place.intersects(other->geometry()),
                 qPrintable(name + " overlaps " + other->objectName()));
    }
}

void MainFormTest::windowHasItsSizeTitleAndHiddenButtons() {
    QCOMPARE(fixture->form->size(), QSize(970, 557));
    QCOMPARE(fixture->form->windowTitle(), QCoreApplication::applicationFilePath());
    // These buttons exist as children of the window but can be neither seen nor pressed. They
    // still need a spoken name, which controlsHaveAccessibleNames checks.
    for (const char* hidden : {"ChartButton", "TrainerButton", "JockeyButton"}) {
        auto* button = control<QPushButton>(hidden);
        QVERIFY(button != nullptr);
        QVERIFY(!button->isVisible() && !button->isEnabled());
    }
}

void MainFormTest::controlsHaveAccessibleNames() {
    using workstation::testing::SpokenName;
    // A label or button is heard by its own text, a control without text by
    // a description, the window by its caption.
    const struct {
        const char* object;
        QString spoken;
    } cases[] = {
        {"NameEdit", "Horse name"},
        {"GLASS", "Past performances"},
        {"ORIENT", "[orient]"},
        {"AlternateView", "0"},
        {"HardCopyLabel", "PRINT"},
        {"WebLinkLabel", "Web Links"},
        {"ChartLabel", "PDF Resources"},
        {"TrainerLabel", "TRAINER"},
        {"JockeyLabel", "JOCKEY"},
        {"f9label", "F9 "},
        {"f10label", "F10"},
        {"f11label", "F11"},
        {"f12label", "F12"},
        {"ChartButton", "CHART"},
        {"TrainerButton", "TRAINER"},
        {"JockeyButton", "JOCKEY"},
    };
    QStringList expected;
    // Each control is checked for its spoken name and also noted in expected, so that the table
    // doubles as the full list of the window's controls for the comparison below.
    for (const auto& c : cases) {
        auto* control = fixture->form->findChild<QWidget*>(c.object);
        QVERIFY2(control != nullptr, c.object);
        QCOMPARE(SpokenName(*control), c.spoken);
        expected << c.object;
    }
    // No control is left out, and none speaks its identifier.
    QStringList found;
    for (QWidget* control : fixture->form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->isWindow()) continue;  // the views' windows name themselves
        found << control->objectName();
    }
    // The children come in the window's own order and the table in another. Sorting both makes the
    // comparison one of content: a control added to the window without a row here fails the test.
    found.sort();
    expected.sort();
    QCOMPARE(found, expected);
    QCOMPARE(SpokenName(*fixture->form), fixture->form->windowTitle());

    // The view mode label is heard as it reads now.
    auto* mode = fixture->form->findChild<QLabel*>("AlternateView");
    // The text is set directly, past the window's own click handling, so the test shows that the
    // spoken name follows the label's text and is not a copy made when the control was created.
    mode->setText("2");
    QCOMPARE(SpokenName(*mode), QString("2"));
}

void MainFormTest::coloursAndFonts() {
    const QPalette form = fixture->form->palette();
    QCOMPARE(form.color(QPalette::Window), QColor(255, 253, 248));
    QCOMPARE(nameEdit().palette().color(QPalette::Base), QColor(0, 0, 0));
    QCOMPARE(nameEdit().palette().color(QPalette::Text), QColor(0, 255, 255));
    QCOMPARE(nameEdit().maxLength(), 24);
    QCOMPARE(nameEdit().font().pixelSize(), 32);
    QCOMPARE(glass().palette().color(QPalette::Base), QColor(0, 0, 0));
    QCOMPARE(glass().palette().color(QPalette::Text), QColor(0, 255, 255));
    // Asked through the accessibility interface, so this checks what a screen reader is told and
    // not just how the pane behaves.
    QVERIFY(QAccessible::queryAccessibleInterface(&glass())->state().readOnly);
    // A click gives the pane the focus but Tab does not. The click matters:
    // helpWindowWhileButtonHeld relies on it to take the focus from the field.
    QCOMPARE(glass().focusPolicy(), Qt::ClickFocus);
    for (const char* name : {"AlternateView", "HardCopyLabel", "WebLinkLabel", "f11label"})
        QCOMPARE(control(name)->palette().color(QPalette::Window), QColor(192, 220, 192));
    QVERIFY(control("TrainerLabel")->font().bold());
    QCOMPARE(control("TrainerLabel")->font().pixelSize(), 21);

    // The pane's font draws the code page 437 boxes, 24 rows to the pane.
    const QFontMetrics metrics(glass().font());
    // QFontInfo describes the font actually found, not the one asked for, so a proportional
    // substitute on a machine without the wanted font fails here.
    QVERIFY(QFontInfo(glass().font()).fixedPitch());
    for (char32_t c : {U'\u2554', U'\u2550', U'\u2557', U'\u2551', U'\u2500', U'\u2302'})
        QVERIFY(metrics.inFontUcs4(c));
    // At 16 pixels a row, 24 rows take 384 of the pane's 411, which leaves room for its border. A
    // taller line would push part of a page out of view, as wholePageInViewAfterAppend would then
    // show.
    QVERIFY(metrics.lineSpacing() <= 16);
    QVERIFY(24 * metrics.lineSpacing() < glass().viewport()->height());
}

void MainFormTest::windowCreationShowsTheBanner() {
    const QStringList lines = GlassLines(glass());
    QCOMPARE(lines.size(), 24);
    // The banner's lines are 79 characters wide: 8 blanks, a corner, 60 bars, a corner and 9
    // blanks. The pages drawn by the views are 80 wide.
    QCOMPARE(lines[2], QString(8, ' ') + "╔" + QString(60, u'═') + "╗" + QString(9, ' '));
    QCOMPARE(lines[22], QString(20, ' ') + "updated through :  Mon 16-Mar-2020" + QString(25, ' '));
    // The text screen holds banner lines 2 to 24 in rows 1 to 23.
    const TextScreen& screen = fixture->screen;
    QCOMPARE(screen.Row(2).size(), size_t{79});
    // The text screen holds code page 437 bytes, where 0xC9 is the corner that the pane shows as
    // the Unicode character in lines[2].
    QCOMPARE(screen.Row(2).substr(8, 1), std::string("\xC9"));
    QCOMPARE(screen.Row(22),
             std::string(20, ' ') + "updated through :  Mon 16-Mar-2020" + std::string(25, ' '));
    QCOMPARE(screen.Row(24), std::string());
    QVERIFY(nameEdit().text().isEmpty());
}

void MainFormTest::windowShowRunsOnce() {
    // The window show ran once, when the window was first shown.
    Fixture fresh;
    // A second window is needed because init has already cleared the calls of the first, and with
    // them the one that showing it made.
    QCoreApplication::processEvents();
    QCOMPARE(Calls(fresh.views), QStringList{"LoadHistory"});
    // Hiding and showing sends the window another show event. The list must still hold a single
    // "LoadHistory", or the history would be loaded again over the one in use.
    fresh.form->hide();
    fresh.form->show();
    QCoreApplication::processEvents();
    QCOMPARE(Calls(fresh.views), QStringList{"LoadHistory"});
}

void MainFormTest::characterFilter_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("lower case shows upper") << "secretariat"
                                            << "SECRETARIAT";
    QTest::newRow("digits dropped") << "a1b2c3"
                                    << "ABC";
    QTest::newRow("name punctuation kept") << "o'hara-smith jr."
                                           << "O'HARA-SMITH JR.";
    QTest::newRow("at sign kept") << "@x"
                                  << "@X";
    QTest::newRow("other punctuation dropped") << "a,b;c:d!e?f/g(h)"
                                               << "ABCDEFGH";
    // Typed as A, B, Backspace, C: the Backspace takes away the B and leaves AC. It must pass the
    // filter although it is not a character a name may hold.
    QTest::newRow("backspace passes") << "ab\bc"
                                      << "AC";
    QTest::newRow("24 characters at most") << QString(30, 'q') << QString(24, 'Q');
}

void MainFormTest::characterFilter() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    // One character at a time, as from a keyboard. Backspace is sent as a key of its own, since it
    // is an editing key and not text.
    for (QChar c : typed) {
        if (c == '\b')
            QTest::keyClick(&nameEdit(), Qt::Key_Backspace);
        else
            QTest::keyClicks(&nameEdit(), QString(c));
    }
    QCOMPARE(nameEdit().text(), shown);
    // No character, kept or dropped, may run a command or show a message; that is for the keys of
    // the key table.
    QVERIFY(fixture->views.calls.empty());
    QVERIFY(fixture->messages.messages.empty());
}

void MainFormTest::enterLooksUpAndRefocuses() {
    // Typed in lower case; the field's filter turns it into the capitals that the lookup receives.
    QTest::keyClicks(&nameEdit(), "arctic wren");
    QTest::keyClick(&nameEdit(), Qt::Key_Return);
    QCOMPARE(Calls(fixture->views), QStringList{"ShowHorse:ARCTIC WREN"});
    // The lookup ran as the focus moved on to the pane, and took it back.
    QCOMPARE(fixture->views.focusAtLookup, "GLASS");
    QVERIFY(nameEdit().text().isEmpty());
    QVERIFY(nameEdit().hasFocus());
    // The page the view drew follows the banner.
    const QStringList lines = GlassLines(glass());
    // 24 lines of banner and 24 of the page: a lookup adds its page and removes nothing.
    QCOMPARE(lines.size(), 48);
    QCOMPARE(lines[24 + 2], "     ARCTIC WREN" + QString(64, ' '));
}

void MainFormTest::lookupsPileUpInGlass() {
    for (const char* name : {"brass", "copper"}) {
        QTest::keyClicks(&nameEdit(), name);
        QTest::keyClick(&nameEdit(), Qt::Key_Enter);  // the keypad's Enter too
    }
    QCOMPARE(Calls(fixture->views), (QStringList{"ShowHorse:BRASS", "ShowHorse:COPPER"}));
    const QStringList lines = GlassLines(glass());
    QCOMPARE(lines.size(), 72);
    QCOMPARE(lines[24 + 2].trimmed(), "BRASS");
    QCOMPARE(lines[48 + 2].trimmed(), "COPPER");
    // The newest page is the one in view.
    const QRect last = glass().LineRect(glass().lineCount() - 1);
    // The middle of the last line is tested, so a pixel of rounding at the pane's edge does not
    // matter. The pane must have scrolled down to the newest page for this to hold.
    QVERIFY(glass().viewport()->rect().contains(last.center()));
}

void MainFormTest::handedOverHorseArrivesAfterTheHandler() {
    // A value the handler cannot produce here: if onWalkBack never ran, it would stay 99 and the
    // check for 1 would fail.
    size_t callsInHandler = 99;
    fixture->views.onWalkBack = [&] {
        fixture->form->LookUpName("COPPER KETTLE");
        callsInHandler = fixture->views.calls.size();
    };
    QTest::keyClick(&nameEdit(), Qt::Key_Left);
    QCOMPARE(callsInHandler, size_t{1});  // only WalkBack itself so far
    // LookUpName puts the name in the field at once but leaves the lookup for the event loop.
    // Running it inside the handler would draw a new page while the old command was still at work.
    QCOMPARE(nameEdit().text(), "COPPER KETTLE");
    QTRY_COMPARE(Calls(fixture->views), (QStringList{"WalkBack", "ShowHorse:COPPER KETTLE"}));
    QVERIFY(nameEdit().text().isEmpty());
}

void MainFormTest::keyTable_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("historyMode");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QStringList>("messages");
    const QStringList none;
    // Home and Tab run no command and answer with a message instead. In the other rows a key
    // either runs one command or does nothing at all.
    QTest::newRow("Home") << int(Qt::Key_Home) << true << none << QStringList{"[HOME]"};
    QTest::newRow("Left walking history")
        << int(Qt::Key_Left) << true << QStringList{"WalkBack"} << none;
    QTest::newRow("Left on a chart")
        << int(Qt::Key_Left) << false << QStringList{"PreviousRaceOfCard"} << none;
    QTest::newRow("Right walking history")
        << int(Qt::Key_Right) << true << QStringList{"WalkForward"} << none;
    QTest::newRow("Right on a chart")
        << int(Qt::Key_Right) << false << QStringList{"NextRaceOfCard"} << none;
    QTest::newRow("Up") << int(Qt::Key_Up) << true << QStringList{"RaceListUp"} << none;
    QTest::newRow("Down") << int(Qt::Key_Down) << false << QStringList{"RaceListDown"} << none;
    QTest::newRow("F1") << int(Qt::Key_F1) << true << QStringList{"PrinterSetup"} << none;
    QTest::newRow("F2") << int(Qt::Key_F2) << true << QStringList{"PrintScreen"} << none;
    QTest::newRow("F3") << int(Qt::Key_F3) << true << QStringList{"ShowFigureGraph"} << none;
    QTest::newRow("F4") << int(Qt::Key_F4) << true << QStringList{"ShowScreenGuide"} << none;
    QTest::newRow("F5") << int(Qt::Key_F5) << true << QStringList{"ShowChartBrowser"} << none;
    QTest::newRow("F6") << int(Qt::Key_F6) << true << QStringList{"ShowHorseNote"} << none;
    QTest::newRow("F9") << int(Qt::Key_F9) << true << QStringList{"OpenWebLink"} << none;
    QTest::newRow("F10") << int(Qt::Key_F10) << true << QStringList{"OpenConditionBook"} << none;
    QTest::newRow("F11") << int(Qt::Key_F11) << true << QStringList{"ShowTrainerView"} << none;
    QTest::newRow("F12") << int(Qt::Key_F12) << true << QStringList{"ShowJockeyView"} << none;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << true << none << QStringList{"TAB"};
    // Keys that must do nothing: no call and no message. The row is named after the key as Qt
    // spells it.
    for (Qt::Key key : {Qt::Key_F7, Qt::Key_F8, Qt::Key_PageUp,
                        Qt::Key_PageDown, Qt::Key_End, Qt::Key_Insert, Qt::Key_Shift})
        QTest::newRow(QKeySequence(key).toString().toLatin1().constData())
            << int(key) << true << none << none;
}

void MainFormTest::keyTable() {
    QFETCH(int, key);
    QFETCH(bool, historyMode);
    QFETCH(QStringList, calls);
    QFETCH(QStringList, messages);
    fixture->views.horseHistoryMode = historyMode;
    QTest::keyClick(&nameEdit(), static_cast<Qt::Key>(key));
    // Gives work queued by the key a chance to run, so an unwanted lookup would show up in the
    // calls.
    QCoreApplication::processEvents();
    QCOMPARE(Calls(fixture->views), calls);
    QStringList shown;
    for (const std::string& m : fixture->messages.messages)
        shown << QString::fromStdString(m);
    QCOMPARE(shown, messages);
    // Matters above all for Tab, which in Qt normally moves the focus on; here that would set off
    // a lookup.
    QVERIFY(nameEdit().hasFocus());
}

void MainFormTest::theGuideNamesEveryKeyOfTheTable() {
    // The keys the guide's first section names, as the key table names them.
    QSet<QString> named;
    // One entry may name several keys, parted by a comma and a blank, so a term such as "Up, Down"
    // counts as two names. The guide's first section is the one read, so the keys must stay there.
    for (const GuideEntry& entry : ScreenGuide().front().entries)
        for (const QString& part : QString::fromStdString(entry.term).split(", "))
            named << part;
    QList<Qt::Key> keys = {Qt::Key_Return, Qt::Key_Enter,    Qt::Key_Left,   Qt::Key_Up,
                           Qt::Key_Right,  Qt::Key_Down,     Qt::Key_Home,   Qt::Key_End,
                           Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Insert, Qt::Key_Delete};
    // Qt numbers the function keys in sequence, which allows the loop. Going on to F24 catches a
    // key given a command beyond the twelve in use.
    for (int f = Qt::Key_F1; f <= Qt::Key_F24; ++f)
        keys << static_cast<Qt::Key>(f);
    for (const Qt::Key key : keys) {
        QString name = QKeySequence(key).toString();
        // Qt has two keys here, Return and the keypad's Enter, with two names. The guide is
        // searched for "Enter" in both cases.
        if (name == "Return") name = "Enter";
        const bool hasCommand = CommandOfKey(key).has_value();
        // A key with a command must be in the guide, whichever key it is. The reverse is asked of
        // function keys alone, so the guide may name another key that has no command in the table.
        if (hasCommand) QVERIFY2(named.contains(name), qPrintable(name + " is not in the guide"));
        // A function key the guide names does something.
        if (name.startsWith('F') && named.contains(name))
            QVERIFY2(hasCommand, qPrintable(name + " is in the guide but does nothing"));
    }
}

void MainFormTest::enterWithEmptyField_data() {
    QTest::addColumn<QString>("firstEntry");
    QTest::addColumn<bool>("showCurrentHorse");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("calls");
    // Both Enters find the field empty, so each opens the window, and each window hands its horse
    // to the field for a lookup of its own: four calls from two key presses.
    QTest::newRow("history holds a horse")
        << "BRASS LANTERN" << false << ""
        << QStringList{"OpenHistoryWindow:first", "ShowHorse:BRASS LANTERN", "OpenHistoryWindow",
                       "ShowHorse:BRASS LANTERN"};
    // The entry begins with '@', so the window declines both times and the lookup runs with an
    // empty name.
    QTest::newRow("history empty")
        << kEmptyHistoryEntry << false << "" << QStringList{"ShowHorse:", "ShowHorse:"};
    // A name in the field goes straight to the lookup. The second Enter finds the field emptied
    // and opens the window, for the first time.
    QTest::newRow("a name typed") << "BRASS LANTERN" << false << "ar"
                                  << QStringList{"ShowHorse:AR", "OpenHistoryWindow:first",
                                                 "ShowHorse:BRASS LANTERN"};
    // The first Enter is declined because showCurrentHorse is set. The lookup that follows clears
    // it, so the second Enter opens the window.
    QTest::newRow("a trainer view just drawn")
        << "BRASS LANTERN" << true << ""
        << QStringList{"ShowHorse:", "OpenHistoryWindow:first", "ShowHorse:BRASS LANTERN"};
}

void MainFormTest::enterWithEmptyField() {
    QFETCH(QString, firstEntry);
    QFETCH(bool, showCurrentHorse);
    QFETCH(QString, typed);
    QFETCH(QStringList, calls);
    fixture->views.firstEntry = firstEntry.toStdString();
    fixture->views.showCurrentHorse = showCurrentHorse;
    // Two Enters; the history window's own Enter runs in between.
    for (int i = 0; i < 2; ++i) {
        QTest::keyClicks(&nameEdit(), typed);
        // The name is typed for the first Enter alone; the second one always meets an empty field.
        typed.clear();
        QTest::keyClick(&nameEdit(), Qt::Key_Return);
        // The history window's lookup is still waiting in the event loop. It has to finish before
        // the next Enter, or its name would be in the field and that Enter would look it up
        // instead of finding the field empty.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    QCOMPARE(Calls(fixture->views), calls);
}

void MainFormTest::failingViewIsReported() {
    fixture->views.failShow = true;
    // The whole pane is kept, not just its line count, so a page that replaced or altered lines
    // would be noticed as well as one that was added.
    const QStringList before = GlassLines(glass());
    QTest::keyClicks(&nameEdit(), "brass");
    QTest::keyClick(&nameEdit(), Qt::Key_Return);
    // Nothing of the failed page reaches the pane.
    QCOMPARE(GlassLines(glass()), before);
    QCOMPARE(fixture->messages.errors.size(), size_t{1});
    // In the form of the start-up's message: what failed, the file, the
    // record, the system's words, what to do.
    const QString error = QString::fromStdString(fixture->messages.errors[0]);
    // The file, the record number and the system's words are those the fake lookup put in its
    // IoError, so this shows that the details reach the user unchanged.
    QVERIFY2(error.startsWith("Racelens32 could not read") &&
                 error.contains("File: HORSE.IDX\nRecord: 7\nSystem message: Input/output error") &&
                 error.contains("start it again"),
             qPrintable(error));
    // After the failure the window must be ready for the next name: field empty, focus back,
    // window still open.
    QVERIFY(nameEdit().text().isEmpty());
    QVERIFY(nameEdit().hasFocus());
    QVERIFY(fixture->form->isVisible());
}

void MainFormTest::textFromAnInputMethodOrADropIsFiltered_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("input method, accent and digits") << "input method"
                                                     << "é1#a"
                                                     << "A";
    QTest::newRow("input method, name punctuation") << "input method"
                                                    << "o'k-j. r"
                                                    << "O'K-J. R";
    // The carriage return, escape and tab arrive as text, not as keys. They are dropped like other
    // unwanted characters; acting on them would look up a name or close the window.
    QTest::newRow("input method, control characters") << "input method"
                                                      << "a\r\x1b\tb"
                                                      << "AB";
    QTest::newRow("drop, accent and digits") << "drop"
                                             << "é1#ab"
                                             << "AB";
    QTest::newRow("drop, box characters") << "drop"
                                          << "═x║"
                                          << "X";
}

void MainFormTest::textFromAnInputMethodOrADropIsFiltered() {
    QFETCH(QString, way);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    if (way == "input method") {
        // A commit string is how an input method delivers finished text. It reaches the field
        // without a key press, so a filter placed on key events alone would miss it.
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(&nameEdit(), &event);
    } else {
        // The three drag events keep a pointer to this data, so it must live until the drop has
        // been delivered. Enter, move and drop are sent in the order a real drag gives.
        QMimeData data;
        data.setText(text);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(&nameEdit(), &enter);
        QDragMoveEvent move(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&nameEdit(), &move);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&nameEdit(), &drop);
    }
    QCOMPARE(nameEdit().text(), shown);
    // Text that comes with no key runs no key's action.
    QVERIFY(fixture->views.calls.empty());
    QVERIFY(fixture->form->isVisible());
}

void MainFormTest::wholePageInViewAfterAppend() {
    QTest::keyClicks(&nameEdit(), "brass");
    QTest::keyClick(&nameEdit(), Qt::Key_Return);
    QCOMPARE(glass().lineCount(), 48);
    const QRect view = glass().viewport()->rect();
    const QRect first = glass().LineRect(24);
    const QRect last = glass().LineRect(glass().lineCount() - 1);
    QVERIFY2(first.top() >= view.top(), qPrintable(QString("row 1 at %1").arg(first.top())));
    QVERIFY2(last.bottom() <= view.bottom(),
             qPrintable(QString("row 24 ends at %1 of %2").arg(last.bottom()).arg(view.bottom())));
}

void MainFormTest::captionsLeadToViews_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("call");
    QTest::newRow("WebLinkLabel") << "WebLinkLabel"
                                  << "OpenWebLink";
    QTest::newRow("f9label") << "f9label"
                             << "OpenWebLink";
    QTest::newRow("ChartLabel") << "ChartLabel"
                                << "OpenConditionBook";
    QTest::newRow("f10label") << "f10label"
                              << "OpenConditionBook";
    QTest::newRow("TrainerLabel") << "TrainerLabel"
                                  << "ShowTrainerView";
    QTest::newRow("f11label") << "f11label"
                              << "ShowTrainerView";
    QTest::newRow("JockeyLabel") << "JockeyLabel"
                                 << "ShowJockeyView";
    QTest::newRow("f12label") << "f12label"
                              << "ShowJockeyView";
    QTest::newRow("HardCopyLabel") << "HardCopyLabel"
                                   << "PrintScreen";
}

void MainFormTest::captionsLeadToViews() {
    QFETCH(QString, caption);
    QFETCH(QString, call);
    QWidget* label = control(caption.toLatin1().constData());
    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(Calls(fixture->views), QStringList{call});
    // The right button must add nothing: the list still holds the single call made by the left
    // click.
    QTest::mouseClick(label, Qt::RightButton);
    QCOMPARE(Calls(fixture->views), QStringList{call});
    // Checked for each caption, though it concerns the print label: after its own click the label
    // must have its usual colour back, and the other captions must not change it.
    QCOMPARE(control("HardCopyLabel")->palette().color(QPalette::Window), QColor(192, 220, 192));
}

void MainFormTest::printLabelIsTealWhilePrinting() {
    QWidget* label = control("HardCopyLabel");
    QColor whilePrinting;
    // Takes the place of the recording command. The colour has to be read while the command runs,
    // because the window has restored it by the time mouseClick returns.
    fixture->commands.Bind(Command::kPrint, [&] {
        whilePrinting = label->palette().color(QPalette::Window);
        return true;
    });
    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(whilePrinting, QColor(0, 128, 128));
    QCOMPARE(label->palette().color(QPalette::Window), QColor(192, 220, 192));

    // A printing that fails still gives the label its colour back.
    fixture->commands.Bind(Command::kPrint,
                           []() -> bool { throw IoError("printer", std::nullopt, "gone"); });
    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(label->palette().color(QPalette::Window), QColor(192, 220, 192));
    QCOMPARE(fixture->messages.errors.size(), size_t{1});
}

void MainFormTest::alternateViewCycles() {
    auto* label = control<QLabel>("AlternateView");
    // The mode starts at 0, so four clicks go through 1, 2 and 3 and wrap round to 0. The caption
    // and the window's own value must agree at each step.
    for (const char* caption : {"1", "2", "3", "0"}) {
        QTest::mouseClick(label, Qt::LeftButton);
        QCOMPARE(label->text(), caption);
        QCOMPARE(QString::number(fixture->form->alternateViewMode()), caption);
    }
    QVERIFY(fixture->views.calls.empty());  // nothing redrawn until the next lookup
    // A fifth click moves the mode to 1, which differs both from its starting value and from the
    // -1 of a lookup that never ran.
    QTest::mouseClick(label, Qt::LeftButton);
    QTest::keyClicks(&nameEdit(), "brass");
    QTest::keyClick(&nameEdit(), Qt::Key_Return);
    QCOMPARE(fixture->views.lastAlternateViewMode, 1);
}

void MainFormTest::orientToggles() {
    TMainForm& form = *fixture->form;
    const QRect screen = form.screen()->geometry();
    // With a screen 1000 high from 0 and a frame of 600, the centred top is 200 and the halfway
    // top 100. The frame is measured and not the client area, so the title bar counts where there
    // is one.
    const int centredTop = screen.top() + (screen.height() - form.frameGeometry().height()) / 2;
    const int halfway = screen.top() + (centredTop - screen.top()) / 2;
    // Centred across; the platform may keep a window wider than its screen
    // a little further in.
    const int left = form.frameGeometry().left();
    QVERIFY(qAbs(left - (screen.left() + (screen.width() - form.frameGeometry().width()) / 2)) <=
            2);
    QCOMPARE(form.frameGeometry().top(), halfway);
    QTest::mouseClick(control("ORIENT"), Qt::LeftButton);
    QVERIFY(!fixture->form->orientation());
    // Waits for the position, as a window system may carry out a move some time after it was asked
    // for.
    QTRY_COMPARE(form.frameGeometry().topLeft(), QPoint(left, screen.top()));
    QTest::mouseClick(control("ORIENT"), Qt::LeftButton);
    QVERIFY(fixture->form->orientation());
    QTRY_COMPARE(form.frameGeometry().topLeft(), QPoint(left, halfway));
    // Moving the window must leave its layout alone. The pane is 2 pixels wider than the window's
    // 970.
    QCOMPARE(control("GLASS")->geometry(), QRect(0, 51, 972, 411));
}

void MainFormTest::helpWindowWhileButtonHeld_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void MainFormTest::helpWindowWhileButtonHeld() {
    QFETCH(Qt::MouseButton, button);
    // Mouse events over a scrolling pane go to its viewport, so the press is sent there and not to
    // the pane itself.
    QWidget* pane = glass().viewport();
    QTest::mousePress(pane, button, {}, QPoint(100, 100));
    QVERIFY(fixture->help->isVisible());
    QCOMPARE(fixture->help->windowTitle(), "HELP");
    // A right press asks for a context menu too; a menu would take the
    // mouse, and the release would never come.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(100, 100),
                           pane->mapToGlobal(QPoint(100, 100)));
    // Sent by hand because a press made by QTest does not bring the context menu event that a real
    // right press would.
    QCoreApplication::sendEvent(pane, &menu);
    QWidget* popup = QApplication::activePopupWidget();
    // Closed before the check, so that a menu that did open does not stay up and hold the mouse
    // when the test fails.
    if (popup != nullptr) popup->close();
    QVERIFY(popup == nullptr);
    QTest::mouseRelease(pane, button, {}, QPoint(100, 100));
    QVERIFY(!fixture->help->isVisible());
    // The title changes along with the hiding: "HELP" while the button is held, "OKAY" once it is
    // released.
    QCOMPARE(fixture->help->windowTitle(), "OKAY");
    // The press took the focus from the field, which ran the lookup and
    // took the focus back.
    QCOMPARE(Calls(fixture->views), QStringList{"ShowHorse:"});
    QTRY_VERIFY(nameEdit().hasFocus());
}

void MainFormTest::escapeClosesWindowAndFiles() {
    QTest::keyClick(&nameEdit(), Qt::Key_Escape);
    QVERIFY(!fixture->form->isVisible());
    QCOMPARE(Calls(fixture->views), QStringList{"SaveHistory"});
    // The save runs while the database is open, and the files are closed after it by onClosed. The
    // list above also shows that the history is saved once and not twice.
    QVERIFY(fixture->views.databaseOpenAtSave);
    QVERIFY(!fixture->database.isOpen());
}

void MainFormTest::failedSaveKeepsWindowOpen() {
    fixture->views.failSave = true;
    QTest::keyClick(&nameEdit(), Qt::Key_Escape);
    QVERIFY(fixture->form->isVisible());
    // The failed save is caught by the window and reported; the exception does not get out through
    // the key event, and onClosed has not run, so the database is still open.
    QCOMPARE(fixture->messages.errors.size(), size_t{1});
    QVERIFY(QString::fromStdString(fixture->messages.errors[0]).contains("History.Lst"));
    QVERIFY(fixture->database.isOpen());
    // A refused close must not spoil the next one: with the save working again, the same window
    // closes and the files are closed with it.
    fixture->views.failSave = false;
    fixture->form->close();
    QVERIFY(!fixture->database.isOpen());
}

// Builds the main function that creates the application object and runs the tests. The moc file is
// included after it because a class with Q_OBJECT defined in a .cpp file needs its generated code
// in the same file.
QTEST_MAIN(MainFormTest)
#include "main_form_test.moc"
