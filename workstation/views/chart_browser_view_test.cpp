// The chart browser on a small database under the offscreen platform: the
// dates, the tracks of the chosen date by mouse and by key, and F5.
#include "views/chart_browser_view.h"

#include <QListWidget>
#include <QTest>
#include <QTimer>

#include "testing/view_fixture.h"
#include "views/chart_browser_form.h"

using namespace racelens;
using namespace racelens::workstation;
using racelens::workstation::testing::Day;
using racelens::workstation::testing::ViewFixture;

namespace {

const QString kHyphens(16, u'-');

QStringList Rows(const QListWidget& list) {
    QStringList rows;
    for (int r = 0; r < list.count(); ++r)
        rows << list.item(r)->text();
    return rows;
}

QStringList TracksThenHyphens(const QStringList& tracks, int rows = 30) {
    QStringList expected = tracks;
    while (expected.size() < rows)
        expected << kHyphens;
    return expected;
}

void ClickRow(QListWidget& list, int row) {
    const QRect place = list.visualItemRect(list.item(row));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, place.center());
}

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

}  // namespace

class ChartBrowserViewTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        fixture = std::make_unique<ViewFixture>();
        view = std::make_unique<ChartBrowserView>(fixture->context());
        view->window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&view->window()));
    }
    void cleanup() {
        view.reset();
        fixture.reset();
    }

    void datesNewestFirstAndTracksCounted();
    void choosingDatesByMouseAndKey();
    void noDateSelectedChangesNothing();
    void moreThan30TracksAllShow();
    void raceListStaysEmptyAndTakesNoFocus();
    void f5ShowsTheBrowserModallyAndKeepsTheTracks();

  private:
    QListWidget& dates() { return view->window().dateList(); }
    QListWidget& tracks() { return view->window().trackList(); }

    std::unique_ptr<ViewFixture> fixture;
    std::unique_ptr<ChartBrowserView> view;
};

void ChartBrowserViewTest::datesNewestFirstAndTracksCounted() {
    QCOMPARE(Rows(dates()), (QStringList{"Mon 16-Mar-2020", "Mon 09-Mar-2020", "Mon 02-Mar-2020"}));
    QVERIFY(dates().selectedItems().isEmpty());
    QStringList counted;
    for (int r = 1; r <= 30; ++r)
        counted << QString::number(r);
    QCOMPARE(Rows(tracks()), counted);
    for (QListWidget* list : {&dates(), &tracks(), &view->window().raceList()})
        QCOMPARE(list->accessibleName(), list->objectName());
}

void ChartBrowserViewTest::choosingDatesByMouseAndKey() {
    // The list has the focus, yet no date is chosen until a key chooses one.
    dates().setFocus();
    QCOMPARE(dates().currentRow(), -1);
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

void ChartBrowserViewTest::noDateSelectedChangesNothing() {
    ClickRow(dates(), 1);
    const QStringList before = Rows(tracks());
    dates().clearSelection();
    QCOMPARE(Rows(tracks()), before);
    dates().setCurrentRow(-1);
    QCOMPARE(Rows(tracks()), before);
}

void ChartBrowserViewTest::moreThan30TracksAllShow() {
    view.reset();
    fixture = std::make_unique<ViewFixture>(ManyTracksOnOneDay());
    view = std::make_unique<ChartBrowserView>(fixture->context());
    QCOMPARE(dates().item(0)->text(), "Wed 18-Mar-2020");
    dates().setCurrentRow(0);
    const QStringList many = Rows(tracks());
    QCOMPARE(many.size(), 35);
    QCOMPARE(many.front(), "Arlington Park ");
    QCOMPARE(many.back(), "Pimlico        ");
    QVERIFY(!many.contains(kHyphens));

    // A date of fewer tracks is back to 30 rows, with nothing left over.
    dates().setCurrentRow(2);
    QCOMPARE(Rows(tracks()), TracksThenHyphens({"Tryon          "}));
}

void ChartBrowserViewTest::raceListStaysEmptyAndTakesNoFocus() {
    QListWidget& races = view->window().raceList();
    ClickRow(dates(), 0);
    QCOMPARE(races.count(), 0);
    QCOMPARE(races.focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(races.viewport(), Qt::LeftButton);
    QVERIFY(!races.hasFocus());
}

void ChartBrowserViewTest::f5ShowsTheBrowserModallyAndKeepsTheTracks() {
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

    QTimer::singleShot(0, &view->window(), [&] { view->window().reject(); });
    fixture->commands.Run(Command::kChartBrowser);
    QCOMPARE(Rows(tracks()), TracksThenHyphens({"Tryon          "}));
}

QTEST_MAIN(ChartBrowserViewTest)
#include "chart_browser_view_test.moc"
