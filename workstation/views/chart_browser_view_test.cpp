// The chart browser on a small database under the offscreen platform: the
// dates, the tracks of the chosen date by mouse and by key, the races of the
// chosen track, taking a race to its chart, F5, and a file cut short.
#include "views/chart_browser_view.h"

#include <filesystem>
#include <functional>
#include <optional>

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "charts.h"
#include "core/racing_database.h"
#include "io_error.h"
#include "temp_folder.h"
#include "testing/spoken_name.h"
#include "testing/view_fixture.h"
#include "views/chart_browser_form.h"
#include "views/field_print_view.h"
#include "views/printing_view.h"
#include "writer.h"

using namespace racelens;
using namespace racelens::workstation;
using racelens::workstation::testing::Day;
using racelens::workstation::testing::ViewFixture;

namespace {

// A track row with no track behind it shows 16 hyphens, while a track's own row is its name padded
// to 15 characters, so the two never compare equal.
const QString kHyphens(16, u'-');

// Takes a copy of the texts from top to bottom, so that one comparison checks the number of rows,
// their order and their padding together.
QStringList Rows(const QListWidget& list) {
    QStringList rows;
    for (int r = 0; r < list.count(); ++r)
        rows << list.item(r)->text();
    return rows;
}

// Fills up to the 30 rows the track list has at least: one track gives that track and 29 rows of
// hyphens. A list already that long comes back unchanged.
QStringList TracksThenHyphens(const QStringList& tracks, int rows = 30) {
    QStringList expected = tracks;
    while (expected.size() < rows)
        expected << kHyphens;
    return expected;
}

// The row must exist and be scrolled into view. visualItemRect answers in the viewport's
// coordinates, so the click goes to the viewport and not to the list around it.
void ClickRow(QListWidget& list, int row) {
    const QRect place = list.visualItemRect(list.item(row));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, place.center());
}

// Adds 35 tracks on a day later than those of the small database. That day becomes date row 0 and
// the small database's dates move down by one, so its Tryon day is row 2 here instead of row 1.
dbwriter::DatabaseDescription ManyTracksOnOneDay() {
    dbwriter::DatabaseDescription db = workstation::testing::SmallDatabase();
    for (uint16_t t = 1; t <= 35; ++t) {
        dbwriter::RaceDescription race;
        race.day = Day(2020, 3, 18);
        race.track = t;
        race.starters = {{1, 1, 1}};
        db.races.push_back(race);
    }
    return db;
}

// 600 days in a row from 1 January 2018, one race at Aqueduct on each,
// every third one's in the map's second run.
dbwriter::DatabaseDescription ManyDays() {
    dbwriter::DatabaseDescription db = workstation::testing::SmallDatabase();
    // Only the 600 generated days may remain, because the test counts the rows and works out dates
    // from their positions.
    db.races.clear();
    const uint16_t first = Day(2018, 1, 1);
    for (uint16_t d = 0; d < 600; ++d) {
        dbwriter::RaceDescription race;
        // The sum of two uint16_t values is an int, so it is narrowed back explicitly.
        race.day = static_cast<uint16_t>(first + d);
        race.track = 2;
        race.starters = {{1, 1, 1}};
        // Days 0, 3, 6 and so on go to the second run, which leaves neighbouring dates in
        // different runs. The browser has to merge both runs to list the days in order.
        race.secondRun = d % 3 == 0;
        db.races.push_back(race);
    }
    return db;
}

}  // namespace

// Each test starts with a shown browser on the small database, made by init. A test that needs
// other data, or a fresh browser for each of its cases, calls Open again, which replaces the whole
// set of objects.
class ChartBrowserViewTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        Open(workstation::testing::SmallDatabase());
        // Mouse clicks need a window that is really on show with its rows laid out. When this
        // check fails, Qt Test does not run the test function.
        QVERIFY(QTest::qWaitForWindowExposed(&view->window()));
    }
    void cleanup() {
        // Users go before what they use: the view keeps references to fieldPrint and to parts of
        // the fixture, and fieldPrint was built on printing.
        view.reset();
        fieldPrint.reset();
        printing.reset();
        fixture.reset();
    }

    void datesNewestFirstAndTracksCounted();
    void choosingDatesByMouseAndKey();
    void noDateSelectedChangesNothing();
    void moreThan30TracksAllShow();
    void moreThan511DatesAllListed();
    void theRacesOfTheChosenTrack();
    void aTrackRowWithoutRacesListsNone();
    void enterOrDoubleClickTakesTheRaceToItsChart();
    void aClickOrEnterWithoutARaceTakesNone();
    void f5ShowsTheBrowserModallyAndKeepsTheTracks();
    void aFileCutShortIsToldInFull();

  private:
    // beforeShowing runs once the database is open, before the first
    // showing reads the dates.
    void Open(const dbwriter::DatabaseDescription& db,
              const std::function<void()>& beforeShowing = {}) {
        // The same order as in cleanup. Assigning a new fixture first would leave the old view
        // with references into a destroyed one.
        view.reset();
        fieldPrint.reset();
        printing.reset();
        fixture = std::make_unique<ViewFixture>(db);
        // Charts taken in an earlier case must not count, since the tests check for exactly one
        // chart after each Open.
        chartsShown.clear();
        // No printer: these tests print nothing.
        printing = std::make_unique<PrintingView>(fixture->context(),
                                                  [](QPrinter&, QWidget*) { return false; });
        fieldPrint = std::make_unique<FieldPrintView>(fixture->context(), *printing);
        view = std::make_unique<ChartBrowserView>(
            fixture->context(),
            [this](ChartKey key, int32_t record) {
                // Visibility is noted at the moment of the call, because afterwards it could no
                // longer be told whether the browser closed before the chart was shown or after.
                chartsShown.push_back({key, record, view->window().isVisible()});
            },
            *fieldPrint);
        if (beforeShowing) beforeShowing();
        // The dates are read as the browser is first shown.
        view->window().show();
    }
    QListWidget& dates() { return view->window().dateList(); }
    QListWidget& tracks() { return view->window().trackList(); }
    QListWidget& races() { return view->window().raceList(); }

    struct ChartShown {
        ChartKey key;
        int32_t record;
        bool browserVisible;
    };

    // Members are destroyed from the last to the first, so view, declared last, goes before the
    // objects it refers to even without cleanup.
    std::unique_ptr<ViewFixture> fixture;
    std::unique_ptr<PrintingView> printing;
    std::unique_ptr<FieldPrintView> fieldPrint;
    std::vector<ChartShown> chartsShown;
    std::unique_ptr<ChartBrowserView> view;
};

// Before a date is chosen the track rows carry the plain numbers 1 to 30. Hyphens appear only once
// a date has been chosen.
void ChartBrowserViewTest::datesNewestFirstAndTracksCounted() {
    QCOMPARE(Rows(dates()), (QStringList{"Mon 16-Mar-2020", "Mon 09-Mar-2020", "Mon 02-Mar-2020"}));
    QVERIFY(dates().selectedItems().isEmpty());
    QStringList counted;
    for (int r = 1; r <= 30; ++r)
        counted << QString::number(r);
    QCOMPARE(Rows(tracks()), counted);
    QCOMPARE(workstation::testing::SpokenName(dates()), QString("Race dates"));
    QCOMPARE(workstation::testing::SpokenName(tracks()), QString("Tracks"));
    QCOMPARE(workstation::testing::SpokenName(races()), QString("Races"));
}

void ChartBrowserViewTest::choosingDatesByMouseAndKey() {
    // The list has the focus, yet no date is chosen until a key chooses one.
    dates().setFocus();
    QCOMPARE(dates().currentRow(), -1);
    // With no current row, the first Down lands on row 0 and does not skip to row 1.
    QTest::keyClick(&dates(), Qt::Key_Down);
    QCOMPARE(dates().currentRow(), 0);
    QCOMPARE(Rows(tracks()), TracksThenHyphens({"Aqueduct       "}));

    ClickRow(dates(), 1);
    QCOMPARE(dates().currentRow(), 1);
    QCOMPARE(Rows(tracks()), TracksThenHyphens({"Tryon          "}));

    // A key moves the selection on; nothing of the date before remains.
    dates().setFocus();
    QTest::keyClick(&dates(), Qt::Key_Down);
    QCOMPARE(dates().currentRow(), 2);
    QCOMPARE(Rows(tracks()), TracksThenHyphens({"Aqueduct       "}));

    QTest::keyClick(&dates(), Qt::Key_Home);
    QCOMPARE(Rows(tracks()), TracksThenHyphens({"Aqueduct       "}));
}

// Losing the selection is not a choice of date: both ways of losing it, a cleared selection and a
// current row of -1, must leave the tracks of the last chosen date in place.
void ChartBrowserViewTest::noDateSelectedChangesNothing() {
    ClickRow(dates(), 1);
    const QStringList before = Rows(tracks());
    dates().clearSelection();
    QCOMPARE(Rows(tracks()), before);
    dates().setCurrentRow(-1);
    QCOMPARE(Rows(tracks()), before);
}

void ChartBrowserViewTest::moreThan30TracksAllShow() {
    Open(ManyTracksOnOneDay());
    QCOMPARE(dates().item(0)->text(), "Wed 18-Mar-2020");
    dates().setCurrentRow(0);
    const QStringList many = Rows(tracks());
    // The list grows past its usual 30 rows to one for each of the 35 tracks, so no row is left
    // over for hyphens.
    QCOMPARE(many.size(), 35);
    QCOMPARE(many.front(), "Arlington Park ");
    QCOMPARE(many.back(), "Pimlico        ");
    QVERIFY(!many.contains(kHyphens));

    // A date of fewer tracks is back to 30 rows, with nothing left over.
    dates().setCurrentRow(2);
    QCOMPARE(Rows(tracks()), TracksThenHyphens({"Tryon          "}));
}

// Row r shows day 599 - r, counted from 1 January 2018 as day 0. Row 511 is therefore day 88:
// January and February take up days 0 to 58, day 59 is 1 March and day 88 is 30 March.
void ChartBrowserViewTest::moreThan511DatesAllListed() {
    Open(ManyDays());
    const QStringList rows = Rows(dates());
    QCOMPARE(rows.size(), 600);
    QCOMPARE(rows.front(), "Fri 23-Aug-2019");  // 1 January 2018 and 599 days
    QCOMPARE(rows[511], "Fri 30-Mar-2018");     // past the start-up table's 511
    QCOMPARE(rows.back(), "Mon 01-Jan-2018");
    // Row 599 is day 0, which belongs to the second run as 0 % 3 is 0. Finding its track shows
    // that choosing a date works for that run too, not just the listing.
    dates().setCurrentRow(599);
    QCOMPARE(tracks().item(0)->text(), "Aqueduct       ");
}

void ChartBrowserViewTest::theRacesOfTheChosenTrack() {
    ClickRow(dates(), 2);  // Mon 02-Mar-2020: Aqueduct, races 1 and 2
    // Choosing a date fills the tracks alone; the races wait for a track to be chosen.
    QCOMPARE(races().count(), 0);
    ClickRow(tracks(), 0);
    QCOMPARE(Rows(races()), (QStringList{" 1  C0     6.0f       3  ARCTIC WREN         ",
                                         " 2  C0     6.0f       3  ARCTIC WREN         "}));
    QCOMPARE(races().objectName(), "RaceListBox");

    // Another date empties the race list until one of its tracks is chosen.
    ClickRow(dates(), 1);
    QCOMPARE(races().count(), 0);
    tracks().setFocus();
    // Down from no current track chooses row 0, and a track chosen by key lists its races just as
    // a clicked one does.
    QTest::keyClick(&tracks(), Qt::Key_Down);
    QCOMPARE(Rows(races()), (QStringList{" 4  C0     6.0f       3  ARCTIC WREN         "}));
}

// A track row can be chosen without standing for a track. The newest date has one track, so its
// rows 1 to 29 are hyphens, and the cases take the first and the last of them.
void ChartBrowserViewTest::aTrackRowWithoutRacesListsNone() {
    struct Case {
        const char* what;
        int dateRow;  // -1: none chosen yet
        int trackRow;
    };
    const Case cases[] = {
        {"a numbered row before any date is chosen", -1, 0},
        {"a row of hyphens after the date's tracks", 0, 1},
        {"the last row of hyphens", 0, 29},
    };
    for (const Case& c : cases) {
        // A fresh browser for each case, since a date chosen in one case would otherwise still be
        // chosen in the next.
        Open(workstation::testing::SmallDatabase());
        if (c.dateRow >= 0) dates().setCurrentRow(c.dateRow);
        tracks().setCurrentRow(c.trackRow);
        QVERIFY2(races().count() == 0, c.what);
    }
}

void ChartBrowserViewTest::enterOrDoubleClickTakesTheRaceToItsChart() {
    // The chart key and record of a race's winner, read from the chart file
    // by the race's own key: the race the race chart view is handed.
    auto winnerOf = [&](uint16_t day, uint16_t track, uint16_t number) {
        dbwriter::RaceDescription race;
        race.day = day;
        race.track = track;
        race.race = number;
        Record32 header;
        const int32_t at = fixture->database->charts.FindRace(race.key(), 5, header);
        Record32 winner;
        // The winner's record directly follows the race's header record, hence at + 1. The browser
        // must hand over this record and the key made from it, not the header's.
        fixture->database->charts.ReadChartRecord(at + 1, winner);
        return std::pair{KeyOfRecord(winner), at + 1};
    };

    struct Case {
        const char* what;
        bool byKey;
        int dateRow;
        int raceRow;
        uint16_t day;
        uint16_t number;
    };
    const Case cases[] = {
        {"Enter on the second race of a card", true, 2, 1, Day(2020, 3, 2), 2},
        {"a double click on the first", false, 2, 0, Day(2020, 3, 2), 1},
        {"Enter on a card of one race", true, 0, 0, Day(2020, 3, 16), 3},
    };
    for (const Case& c : cases) {
        Open(workstation::testing::SmallDatabase());
        // Running the command opens the browser modally and does not return until it closes. The
        // mouse and key steps are therefore queued first and run inside the browser's own event
        // loop. Capturing by reference works because Run ends before this pass of the loop does.
        QTimer::singleShot(0, &view->window(), [&] {
            ClickRow(dates(), c.dateRow);
            ClickRow(tracks(), 0);
            if (c.byKey) {
                races().setFocus();
                races().setCurrentRow(c.raceRow);
                QTest::keyClick(&races(), Qt::Key_Return);
            } else {
                const QRect place = races().visualItemRect(races().item(c.raceRow));
                // As with a real mouse, a single click comes before the double click. That first
                // click alone must not take the race, or two charts would be counted.
                QTest::mouseClick(races().viewport(), Qt::LeftButton, {}, place.center());
                QTest::mouseDClick(races().viewport(), Qt::LeftButton, {}, place.center());
            }
            // Whatever happened, the browser does not stay open.
            if (view->window().isVisible()) view->window().reject();
        });
        QVERIFY(fixture->commands.Run(Command::kChartBrowser));
        QVERIFY2(!view->window().isVisible(), c.what);
        QVERIFY2(chartsShown.size() == 1, c.what);
        const auto [key, record] = winnerOf(c.day, 2, c.number);
        QVERIFY2(chartsShown[0].key == key && chartsShown[0].record == record, c.what);
        // The browser has to be closed by the time the chart is asked for, not merely by the end
        // of the command.
        QVERIFY2(!chartsShown[0].browserVisible, c.what);
    }
}

// Enter is tried with a date chosen but no track, when the race list is empty. After that a single
// click on a listed race must select it and leave the browser open.
void ChartBrowserViewTest::aClickOrEnterWithoutARaceTakesNone() {
    ClickRow(dates(), 2);
    races().setFocus();
    QTest::keyClick(&races(), Qt::Key_Return);
    QVERIFY(chartsShown.empty());
    // One click only chooses the race.
    ClickRow(tracks(), 0);
    ClickRow(races(), 1);
    QCOMPARE(races().currentRow(), 1);
    QVERIFY(chartsShown.empty());
    QVERIFY(view->window().isVisible());
}

void ChartBrowserViewTest::f5ShowsTheBrowserModallyAndKeepsTheTracks() {
    // The browser was shown without being modal by Open. It is hidden so that the command itself
    // has to show it, this time modally.
    view->window().hide();
    bool shownModally = false;
    QTimer::singleShot(0, &view->window(), [&] {
        shownModally = view->window().isVisible() && view->window().isModal();
        dates().setCurrentRow(1);
        view->window().reject();
    });
    QVERIFY(fixture->commands.Run(Command::kChartBrowser));
    QVERIFY(shownModally);
    QVERIFY(!view->window().isVisible());

    // The second showing is closed at once without choosing anything, so the Tryon row can only
    // have stayed from the first showing.
    QTimer::singleShot(0, &view->window(), [&] { view->window().reject(); });
    fixture->commands.Run(Command::kChartBrowser);
    QCOMPARE(Rows(tracks()), TracksThenHyphens({"Tryon          "}));
}

void ChartBrowserViewTest::aFileCutShortIsToldInFull() {
    // A file cut short while the browser has it open: the blocks start-up
    // read stay, the records past the cut are gone. h is the newest race's
    // header record, past the block of CHART.IDX read as it opened.
    const dbwriter::RaceDescription newest = ManyDays().races.back();
    // The record number is looked up in a separate copy of the same database, written to a
    // temporary folder that goes when the lambda ends. The files under test are not touched by
    // this search.
    const int64_t h = [&] {
        racelens::testing::TempFolder folder;
        dbwriter::WriteDatabase(folder.path(), ManyDays());
        Charts charts;
        charts.OpenChartFiles(folder.path());
        Record32 header;
        return int64_t{charts.FindRace(newest.key(), 5, header)};
    }();
    // The first 1024 bytes hold 32 records of 32 bytes, numbers 0 to 31. A header among them would
    // stay readable from memory after the cut, and no failure would show.
    QVERIFY(h > 1024 / 32);

    using Act = std::function<void(ChartBrowserViewTest&)>;
    const Act none = [](ChartBrowserViewTest&) {};
    const Act enter = [](ChartBrowserViewTest& t) {
        t.races().setFocus();
        t.races().setCurrentRow(0);
        QTest::keyClick(&t.races(), Qt::Key_Return);
    };
    const Act printField = [](ChartBrowserViewTest& t) {
        ClickRow(t.races(), 0);
        QTest::mouseClick(&t.view->window().printFieldButton(), Qt::LeftButton);
    };
    struct Case {
        const char* what;
        const char* file;
        bool beforeShowing;  // cut before the dates are read, else once the date is chosen
        uint64_t bytesKept;
        Act act;
        std::string whatFailed;
        // The record whose read failed; none for the map, where it is the
        // first its search from the top finds past the cut.
        std::optional<int64_t> failedRecord;
        bool failedRow;  // the race's row tells the failure in short
    };
    // Record h starts at byte h * 32. With h = 100, keeping 3200 bytes loses the header, while
    // keeping 3232 saves it and loses everything after it.
    const uint64_t uptoHeader = uint64_t(h) * 32;
    const uint64_t withHeader = uptoHeader + 32;
    const Case cases[] = {
        {"the map, as the dates are read", "CHART.MAP", true, 1024, none,
         "The race dates cannot be read.", std::nullopt, false},
        {"the chart file before the race's header, as the races are read", "CHART.IDX", false,
         uptoHeader, none, "The races of this track cannot be read.", h, false},
        {"the chart file after the header, the race taken", "CHART.IDX", false, withHeader, enter,
         "The chart of this race cannot be shown: its records cannot be read.", h + 2, true},
        {"the chart file after the header, its field printed", "CHART.IDX", false, withHeader,
         printField, "The field of this race cannot be printed: its records cannot be read.", h + 2,
         true},
    };
    for (const Case& c : cases) {
        // The fixture is looked up when cut runs, not when it is made. Open calls it after
        // building the new fixture, so the new database's file is the one cut.
        const auto cut = [&] {
            std::filesystem::resize_file(fixture->folders.data + c.file, c.bytesKept);
        };
        Open(ManyDays(), c.beforeShowing ? cut : std::function<void()>());
        // The date is chosen while the file is whole, so its tracks are listed. The cut comes
        // before the track is chosen, which makes reading the races the first step to meet it.
        if (!c.beforeShowing) {
            ClickRow(dates(), 0);
            cut();
            ClickRow(tracks(), 0);
        }
        c.act(*this);

        // One failure must be told once, even where both the row and the action on it meet the
        // same missing records.
        QVERIFY2(fixture->messages.errors.size() == 1, c.what);
        const std::string error = fixture->messages.errors[0];
        int64_t record = c.failedRecord.value_or(-1);
        if (!c.failedRecord) {
            // The map's failing record is taken from the message itself, 9 being the length of the
            // searched text with its line break. At 8 bytes a record, a map cut to 1024 bytes can
            // fail only from record 128 on.
            const size_t at = error.find("\nRecord: ");
            QVERIFY2(at != std::string::npos, error.c_str());
            record = std::stoll(error.substr(at + 9));
            QVERIFY2(uint64_t(record) * 8 >= c.bytesKept, c.what);
        }
        const IoError failure(fixture->folders.data + c.file, record, "read beyond end of file");
        QCOMPARE(error, RunningFailureText(failure, c.whatFailed));
        const QStringList rows =
            c.failedRow ? QStringList{QString(" %1  no chart: CHART.IDX record %2 cannot be read")
                                          .arg(newest.race)
                                          .arg(record)}
                        : QStringList{};
        QCOMPARE(Rows(races()), rows);
        QVERIFY2(chartsShown.empty(), c.what);
        // A failure does not close the browser, so another race can still be chosen.
        QVERIFY2(view->window().isVisible(), c.what);
    }
}

QTEST_MAIN(ChartBrowserViewTest)
#include "chart_browser_view_test.moc"
