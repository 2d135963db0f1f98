// Printing a race's field from the chart browser to PDF files under the
// offscreen platform, read back with pdftotext: a field of 14, a cancel
// after page 3, a starter without a horse, and the jobs that cannot run.
#include "views/field_print_view.h"

#include <filesystem>
#include <fstream>

#include <QListWidget>
#include <QPrinter>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>

#include "core/history_list.h"
#include "core/past_performances.h"
#include "core/print_layout.h"
#include "core/race_list.h"
#include "core/racing_database.h"
#include "io_error.h"
#include "testing/pdf_text.h"
#include "testing/view_fixture.h"
#include "views/chart_browser_form.h"
#include "views/chart_browser_view.h"
#include "views/printing_view.h"

using namespace racelens;
using namespace racelens::workstation;
using racelens::workstation::testing::FieldName;
using racelens::workstation::testing::PageCount;
using racelens::workstation::testing::Pages;
using racelens::workstation::testing::ViewFixture;
namespace fs = std::filesystem;

namespace {

// Picks no horse whenever it is asked, so ScreenLinesOf depends on the name alone to find its
// horse.
class NoPicker : public HorseNamePicker {
  public:
    std::optional<std::string> ChooseHorse(int64_t) override { return std::nullopt; }
};

// visualItemRect gives viewport coordinates, so the click goes to the viewport and not to the list
// itself. The row must exist: item() returns null outside the list.
void ClickRow(QListWidget& list, int row) {
    const QRect place = list.visualItemRect(list.item(row));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, place.center());
}

// Sorted because a directory iterator has no fixed order. The tests compare the whole list, so a
// leftover temporary file fails them just as a missing PDF does.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Cancels the field's progress window once it shows the given page done.
class CancelAtPage : public QObject {
  public:
    // The filter sits on the application because the progress window is a local of PrintField: a
    // test has no pointer to it before the job runs.
    explicit CancelAtPage(int page) : page_(page) { qApp->installEventFilter(this); }
    ~CancelAtPage() override { qApp->removeEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* progress = qobject_cast<QProgressDialog*>(watched);
        if (event->type() == QEvent::Show && progress != nullptr &&
            progress->objectName() == "FieldProgress") {
            auto* bar = progress->findChild<QProgressBar*>();
            // PrintField's callback sets the value and then asks wasCanceled(). The bar signals
            // from within setValue, so with page_ 3 the cancel is already in place when the
            // callback for page 3 returns, and the job ends there. With the window as context, the
            // connection goes when the window does.
            connect(bar, &QProgressBar::valueChanged, progress, [this, progress](int value) {
                if (value == page_) progress->cancel();
            });
        }
        // False passes the event on, so the window still gets its own Show.
        return false;
    }

  private:
    int page_;
};

}  // namespace

// Starts jobs as a user would, by the browser's button or Ctrl+P, and judges them by the messages,
// the files left in the folder and the pages of the PDF. Qt Test calls init and cleanup round each
// test, so no test sees another's printer or files.
class FieldPrintViewTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        fixture = std::make_unique<ViewFixture>(workstation::testing::FieldDatabase());
        folder = fixture->root.path() + "prints/";
        fs::create_directories(folder);
        pdf = folder + "field.pdf";
        // The callback below reads chosenFile when printer setup runs, not now, so a test can
        // change it and choose again. An empty name leaves the printer as it is and answers false.
        chosenFile = QString::fromStdString(pdf);
        printing =
            std::make_unique<PrintingView>(fixture->context(), [this](QPrinter& printer, QWidget*) {
                if (!chosenFile.isEmpty()) printer.setOutputFileName(chosenFile);
                return !chosenFile.isEmpty();
            });
        // As on a machine without printers, whatever this one has.
        printing->printer().setPrinterName({});
        // With neither a printer name nor a file, a job has nowhere to go until the test runs
        // printer setup.
        printing->printer().setOutputFileName({});
        fieldPrint = std::make_unique<FieldPrintView>(fixture->context(), *printing);
        browser = std::make_unique<ChartBrowserView>(
            fixture->context(), [](ChartKey, int32_t) {}, *fieldPrint);
        browser->window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser->window()));
    }
    // The reverse of init: the browser was handed fieldPrint, which keeps a reference to printing,
    // so each goes before what it was built on.
    void cleanup() {
        browser.reset();
        fieldPrint.reset();
        printing.reset();
        fixture.reset();
    }

    void aFieldOfFourteenPrintsAPageEach();
    void aCancelAfterPageThreeLeavesNoFile();
    void aStarterWithoutAHorseGetsItsPage();
    void aJobThatCannotRunIsReported();
    void aChartFileCutShortIsToldInFull();

  private:
    // Date row, then the first track and the first race of it.
    void ChooseRace(int dateRow) {
        // In the test database row 0 is 16 March 2020 and row 1 is 9 March 2020.
        ClickRow(browser->window().dateList(), dateRow);
        ClickRow(browser->window().trackList(), 0);
        ClickRow(browser->window().raceList(), 0);
    }
    // Ctrl+P, a shortcut of the browser's window: it acts while that window is active.
    void PressCtrlP() {
        browser->window().activateWindow();
        // A failed wait returns from this helper only: the key is not sent, but the calling test
        // runs on.
        QVERIFY(QTest::qWaitForWindowActive(&browser->window()));
        QTest::keyClick(&browser->window(), Qt::Key_P, Qt::ControlModifier);
    }
    // The lines of a printed page for a horse: the screen show horse draws,
    // as pdftotext reads it back.
    QStringList ScreenLinesOf(const std::string& name) {
        // Drawn on a screen and lists of its own: using the fixture's would change the very state
        // that the test of fourteen pages compares afterwards.
        TextScreen screen;
        RaceList races;
        CurrentHorse current;
        HistoryList history;
        NoPicker picker;
        PastPerformances({*fixture->database, screen, races, current, history, picker})
            .ShowHorse({name});
        QStringList lines;
        // Both end rows are included. Runs of spaces shrink to one and blank rows are dropped, so
        // the comparison does not hang on column spacing.
        for (int r = kFirstPrintedRow; r <= kLastPrintedRow; ++r) {
            const QString line = QString::fromStdString(PrintedRow(screen.Row(r))).simplified();
            if (!line.isEmpty()) lines << line;
        }
        return lines;
    }

    // Declared in the order init builds them, so that destruction without cleanup also takes the
    // browser first and the fixture last.
    std::unique_ptr<ViewFixture> fixture;
    std::string folder;
    std::string pdf;
    QString chosenFile;
    std::unique_ptr<PrintingView> printing;
    std::unique_ptr<FieldPrintView> fieldPrint;
    std::unique_ptr<ChartBrowserView> browser;
};

void FieldPrintViewTest::aFieldOfFourteenPrintsAPageEach() {
    fixture->commands.Run(Command::kPrinterSetup);
    // Copies, not references, so that they keep the state from before the job.
    const TextScreen screenBefore = fixture->screen;
    const CurrentHorse horseBefore = fixture->currentHorse;
    QPushButton& button = browser->window().printFieldButton();
    QVERIFY(!button.isEnabled());
    ChooseRace(0);  // 16 March 2020, Aqueduct race 2
    QVERIFY(button.isEnabled());
    QTest::mouseClick(&button, Qt::LeftButton);

    QCOMPARE(fixture->messages.errors, std::vector<std::string>{});
    QCOMPARE(fixture->messages.messages,
             std::vector<std::string>{"The field of 16Mar20- 2Aqu went to the file " + pdf +
                                      ": 14 pages."});
#ifdef _WIN32
    // No pdftotext reads the pages back here: their number only.
    QCOMPARE(PageCount(QString::fromStdString(pdf)), 14);
#else
    const QList<QStringList> pages = Pages(QString::fromStdString(pdf));
    QCOMPARE(pages.size(), 14);
    // Places count from 1 and pages from 0: place 1 is pages[0], and pages[4] below is starter 5.
    // mid(1) drops the title line, which the screen does not have.
    for (int place = 1; place <= 14; ++place)
        QCOMPARE(pages[place - 1].front(),
                 QString::fromStdString("16Mar20- 2Aqu " + FieldName(place)));
    // A page under its title is what the screen shows for that horse.
    QCOMPARE(pages[4].mid(1), ScreenLinesOf(FieldName(5)));
#endif
    // Exactly one name: the temporary file must be gone as well.
    QCOMPARE(FilesIn(folder), std::vector<std::string>{"field.pdf"});

    // Nothing of the program's state changed (the browser is handed no
    // race list nor history list at all).
    QCOMPARE(fixture->currentHorse.name, horseBefore.name);
    QCOMPARE(fixture->currentHorse.horseNumber, horseBefore.horseNumber);
    for (int r = 0; r < TextScreen::kRows; ++r)
        QCOMPARE(fixture->screen.Row(r), screenBefore.Row(r));
    QVERIFY(fixture->glass.calls.empty());
}

void FieldPrintViewTest::aCancelAfterPageThreeLeavesNoFile() {
    struct Case {
        const char* what;
        bool fileBefore;
    };
    const Case cases[] = {{"no file yet", false}, {"a file of that name already", true}};
    for (const Case& c : cases) {
        // Clears what an earlier case left; removing a file that is not there is no error.
        fs::remove(pdf);
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the job starts.
        if (c.fileBefore) std::ofstream(pdf) << "the older file";
        // Messages pile up over the cases and are compared as a whole list, so they are emptied
        // for each one.
        fixture->messages.messages.clear();
        fixture->commands.Run(Command::kPrinterSetup);
        ChooseRace(0);
        {
            // Must live for the whole job, which runs inside PressCtrlP; the block then removes
            // the filter before the checks.
            CancelAtPage cancel(3);
            PressCtrlP();
        }
        QCOMPARE(fixture->messages.messages,
                 std::vector<std::string>{"Printing the field of 16Mar20- 2Aqu was cancelled "
                                          "after page 3 of 14: nothing of it was printed."});
        QVERIFY2(fixture->messages.errors.empty(), c.what);
        if (c.fileBefore) {
            QCOMPARE(FilesIn(folder), std::vector<std::string>{"field.pdf"});
            // The cancelled job only wrote to its temporary file, so the older contents must be
            // intact.
            QCOMPARE(Contents(pdf), std::string("the older file"));
        } else {
            QVERIFY2(FilesIn(folder).empty(), c.what);
        }
    }
}

void FieldPrintViewTest::aStarterWithoutAHorseGetsItsPage() {
    fixture->commands.Run(Command::kPrinterSetup);
    ChooseRace(1);  // 9 March 2020, Aqueduct race 4
    PressCtrlP();
    QCOMPARE(fixture->messages.errors, std::vector<std::string>{});
#ifdef _WIN32
    QCOMPARE(PageCount(QString::fromStdString(pdf)), 3);
    QSKIP("The pages' text is read back with pdftotext, a Linux program");
#endif
    const QList<QStringList> pages = Pages(QString::fromStdString(pdf));
    QCOMPARE(pages.size(), 3);
    // The whole page is two lines: a title with the number in place of a name, and the reason. The
    // starters on either side still get their pages.
    QCOMPARE(pages[1], (QStringList{"09Mar20- 4Aqu horse number 25",
                                    "Starter 2 of 09Mar20- 4Aqu: horse number 25 is not in the "
                                    "horse files."}));
    QCOMPARE(pages[0].front(), "09Mar20- 4Aqu FIELD A");
    QCOMPARE(pages[2].front(), "09Mar20- 4Aqu LATE HORSE FROM ABER");
    // The title holds 20 characters of the 24 in this name, while the lookup needs the name in
    // full.
    QCOMPARE(pages[2].mid(1), ScreenLinesOf("LATE HORSE FROM ABERDEEN"));
}

void FieldPrintViewTest::aJobThatCannotRunIsReported() {
    // Ctrl+P before a race is chosen.
    fixture->commands.Run(Command::kPrinterSetup);
    // Only a date is chosen, so there is no race yet. That is told as a message, not an error, and
    // the error list stays empty for the next job.
    ClickRow(browser->window().dateList(), 0);
    PressCtrlP();
    QCOMPARE(fixture->messages.messages,
             std::vector<std::string>{
                 "Choose a race in the list on the right first: its field is printed."});

    // No printer chosen.
    printing->printer().setOutputFileName({});
    ChooseRace(0);
    PressCtrlP();
    QCOMPARE(fixture->messages.errors,
             std::vector<std::string>{"The field of 16Mar20- 2Aqu was not printed: there is no "
                                      "printer. Choose one with F1."});

    // A file in a folder that is not there.
    const std::string missing = folder + "missing/field.pdf";
    chosenFile = QString::fromStdString(missing);
    // Setup runs again to hand the new name to the printer. The race chosen above is still
    // selected.
    fixture->commands.Run(Command::kPrinterSetup);
    PressCtrlP();
    QCOMPARE(fixture->messages.errors.size(), size_t{2});
    const std::string start = "The field of 16Mar20- 2Aqu was not printed: the file " + missing +
                              " could not start the document: ";
    // Only the start is compared; the reason that follows the last colon is left open.
    QCOMPARE(fixture->messages.errors[1].substr(0, start.size()), start);
    // Subfolders are listed too, so this also shows that the missing folder was not created.
    QVERIFY(FilesIn(folder).empty());
    // The printer keeps the file chosen, for the next job.
    QCOMPARE(printing->printer().outputFileName(), chosenFile);
}

void FieldPrintViewTest::aChartFileCutShortIsToldInFull() {
    fixture->commands.Run(Command::kPrinterSetup);
    // Chosen while the file is still whole, since the browser has to read the race first.
    ChooseRace(0);  // 16 March 2020, Aqueduct race 2
    // CHART.IDX cut short after the race's header, and opened again, so
    // that nothing the browser read of it is held: the first starter's
    // record is gone.
    Record32 headerRecord;
    const int64_t header = fixture->database->charts.FindRace(
        workstation::testing::FieldDatabase().races[0].key(), 5, headerRecord);
    const std::string index = fixture->folders.data + "CHART.IDX";
    fixture->database->Close();
    // Records are 32 bytes, numbered from 0. Were header 10, the file would keep 11 records, 0 to
    // 10, in 352 bytes, and record 11 would be the first that cannot be read. That is the header +
    // 1 named in the expected failure.
    fs::resize_file(index, uint64_t(header + 1) * 32);
    StartDatabase(*fixture->database, fixture->folders.data,
                  workstation::testing::Day(2020, 3, 20));

    PressCtrlP();
    const IoError failure(index, header + 1, "read beyond end of file");
    QCOMPARE(fixture->messages.errors,
             std::vector<std::string>{RunningFailureText(
                 failure,
                 "The field of 16Mar20- 2Aqu was not printed: a file it needs cannot be read.")});
    QVERIFY(fixture->messages.messages.empty());
    QVERIFY(FilesIn(folder).empty());
}

// Supplies main with a QApplication, which the widgets need. The moc output is included after it
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(FieldPrintViewTest)
#include "field_print_view_test.moc"
