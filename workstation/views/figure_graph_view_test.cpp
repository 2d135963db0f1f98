// The figure graph window under the offscreen platform: the drawn series
// against the core's graph, choosing and taking a point by key and by
// click, Escape, the hover text, and the line of text shown without points.
#include "views/figure_graph_view.h"

#include <QAccessible>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QScatterSeries>
#include <QTest>
#include <QTimeZone>
#include <QTimer>
#include <QToolTip>
#include <QValueAxis>

#include "core/figure_graph.h"
#include "core/history_list.h"
#include "core/past_performances.h"
#include "core/race_list.h"
#include "testing/view_fixture.h"
#include "utilities.h"
#include "views/figure_graph_form.h"
#include "views/race_chart_view.h"

using namespace racelens;
using namespace racelens::workstation;
using racelens::workstation::testing::ViewFixture;

namespace {

class NoPicker : public HorseNamePicker {
  public:
    std::optional<std::string> ChooseHorse(int64_t) override { return std::nullopt; }
};

QList<QAbstractSeries*> SeriesNamed(QChart& chart, const QString& name) {
    QList<QAbstractSeries*> found;
    for (QAbstractSeries* series : chart.series())
        if (series->name() == name) found << series;
    return found;
}

QList<QPointF> PointsOf(QAbstractSeries* series) {
    return static_cast<QXYSeries*>(series)->points();
}

// Where a point of the core's graph stands: its date at noon UTC, its figure.
QPointF PlaceOf(const FigurePoint& point) {
    const QDateTime noon(QDate(point.date.year, point.date.month, point.date.day), QTime(12, 0),
                         QTimeZone::utc());
    return {static_cast<qreal>(noon.toMSecsSinceEpoch()), static_cast<qreal>(point.figure)};
}

}  // namespace

class FigureGraphViewTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        fixture = std::make_unique<ViewFixture>(workstation::testing::FigureDatabase());
        raceList = RaceList{};
        raceChart = std::make_unique<RaceChartView>(fixture->context(), raceList);
        view = std::make_unique<FigureGraphView>(fixture->context(), raceList, *raceChart);
    }
    void cleanup() {
        view.reset();
        raceChart.reset();
        fixture.reset();
    }

    void theDrawnSeriesAreTheCoresGraph();
    void enterOrAClickShowsThatRacesChart();
    void escapeClosesAndShowsNothing();
    void aHoverShowsTheRacesFacts();
    void withoutPointsALineSaysWhy();

  private:
    // The race list as show horse leaves it for name.
    void ShowHorse(const std::string& name) {
        HistoryList history;
        NoPicker picker;
        PastPerformances(
            {*fixture->database, fixture->screen, raceList, fixture->currentHorse, history, picker})
            .ShowHorse({name});
    }
    // F3, with what to do while the window is open; the window is closed
    // afterwards whatever happened.
    void PressF3(const std::function<void()>& whileOpen) {
        QTimer::singleShot(0, &view->window(), [&] {
            QVERIFY(QTest::qWaitForWindowExposed(&view->window()));
            whileOpen();
            if (view->window().isVisible()) view->window().reject();
        });
        QVERIFY(fixture->commands.Run(Command::kFigureGraph));
    }
    QChart& chart() { return *view->window().chartView().chart(); }
    QPoint PositionOf(const FigurePoint& point) {
        return chart().mapToPosition(PlaceOf(point)).toPoint();
    }

    std::unique_ptr<ViewFixture> fixture;
    RaceList raceList;
    std::unique_ptr<RaceChartView> raceChart;
    std::unique_ptr<FigureGraphView> view;
};

void FigureGraphViewTest::theDrawnSeriesAreTheCoresGraph() {
    ShowHorse("GRAPHED");
    const FigureGraph graph = ReadFigureGraph(*fixture->database, raceList);
    QCOMPARE(graph.points.size(), size_t{5});
    PressF3([&] {
        QCOMPARE(view->window().windowTitle(), "Figures: GRAPHED");
        QVERIFY(view->window().chartView().isVisible());

        struct Surface {
            const char* name;
            RaceSurface surface;
        };
        const Surface surfaces[] = {{"Dirt", RaceSurface::kDirt},
                                    {"Turf", RaceSurface::kTurf},
                                    {"Artificial", RaceSurface::kArtificial}};
        for (const Surface& s : surfaces) {
            QList<QPointF> expected;
            for (const FigurePoint& point : graph.points)
                if (point.surface == s.surface) expected << PlaceOf(point);
            const QList<QAbstractSeries*> series = SeriesNamed(chart(), s.name);
            QCOMPARE(series.size(), 1);
            QCOMPARE(static_cast<QScatterSeries*>(series[0])->markerShape(),
                     s.surface == RaceSurface::kDirt   ? QScatterSeries::MarkerShapeCircle
                     : s.surface == RaceSurface::kTurf ? QScatterSeries::MarkerShapeRectangle
                                                       : QScatterSeries::MarkerShapeTriangle);
            QCOMPARE(PointsOf(series[0]), expected);
        }
        QList<QPointF> offTrack;
        for (const FigurePoint& point : graph.points)
            if (point.offTrack) offTrack << PlaceOf(point);
        QCOMPARE(PointsOf(SeriesNamed(chart(), "Off track").value(0)), offTrack);

        // One line for each run between layoffs, in the runs' order.
        const QList<QAbstractSeries*> lines = SeriesNamed(chart(), "Figures");
        QCOMPARE(size_t(lines.size()), graph.runs.size());
        for (size_t r = 0; r < graph.runs.size(); ++r) {
            QList<QPointF> expected;
            for (size_t i : graph.runs[r])
                expected << PlaceOf(graph.points[i]);
            QCOMPARE(PointsOf(lines[qsizetype(r)]), expected);
        }

        const QList<QPointF> base = PointsOf(SeriesNamed(chart(), "Base figure 20").value(0));
        QCOMPARE(base.size(), 2);
        QCOMPARE(base[0].y(), 20.0);
        QCOMPARE(base[1].y(), 20.0);
        QVERIFY(base[0].x() < PlaceOf(graph.points.front()).x());
        QVERIFY(base[1].x() > PlaceOf(graph.points.back()).x());

        auto* figures = qobject_cast<QValueAxis*>(chart().axes(Qt::Vertical).value(0));
        QVERIFY(figures != nullptr);
        QCOMPARE(figures->min(), 0.0);
        QCOMPARE(figures->max(), 60.0);
    });
}

void FigureGraphViewTest::enterOrAClickShowsThatRacesChart() {
    struct Case {
        const char* what;
        std::function<void(FigureGraphViewTest&)> take;
        int slot;  // of the race whose chart shows
        const char* date;
    };
    const Case cases[] = {
        {"Enter on the newest point, chosen at the start",
         [](FigureGraphViewTest& t) { QTest::keyClick(&t.view->window(), Qt::Key_Return); }, 1,
         "Tue 10-Mar-2020"},
        {"Left twice, then Enter",
         [](FigureGraphViewTest& t) {
             QWidget* focus = &t.view->window();
             QTest::keyClick(focus, Qt::Key_Left);
             QTest::keyClick(focus, Qt::Key_Left);
             QTest::keyClick(focus, Qt::Key_Enter);
         },
         4, "Mon 20-Jan-2020"},
        {"Home, then Enter: the oldest",
         [](FigureGraphViewTest& t) {
             QWidget* focus = &t.view->window();
             QTest::keyClick(focus, Qt::Key_Home);
             QTest::keyClick(focus, Qt::Key_Return);
         },
         7, "Fri 11-Oct-2019"},
        {"a click on the turf point",
         [](FigureGraphViewTest& t) {
             const FigureGraph graph = ReadFigureGraph(*t.fixture->database, t.raceList);
             QTest::mouseClick(t.view->window().chartView().viewport(), Qt::LeftButton, {},
                               t.PositionOf(graph.points[3]));
         },
         2, "Tue 25-Feb-2020"},
    };
    for (const Case& c : cases) {
        ShowHorse("GRAPHED");
        fixture->glass.handOvers.clear();
        PressF3([&] { c.take(*this); });
        QVERIFY2(!view->window().isVisible(), c.what);
        QVERIFY2(fixture->glass.handOvers.size() == 1, c.what);
        QVERIFY2(fixture->glass.handOvers[0].replaced, c.what);
        QCOMPARE(raceList.index, c.slot);
        // The chart's date, in row 2 from column 9.
        QCOMPARE(QString::fromStdString(fixture->screen.Row(2).substr(8, 15)), c.date);
    }
}

void FigureGraphViewTest::escapeClosesAndShowsNothing() {
    ShowHorse("GRAPHED");
    fixture->glass.handOvers.clear();
    PressF3([&] { QTest::keyClick(&view->window(), Qt::Key_Escape); });
    QVERIFY(!view->window().isVisible());
    QVERIFY(fixture->glass.handOvers.empty());
    QCOMPARE(raceList.index, 0);
}

void FigureGraphViewTest::aHoverShowsTheRacesFacts() {
    ShowHorse("GRAPHED");
    const FigureGraph graph = ReadFigureGraph(*fixture->database, raceList);
    PressF3([&] {
        QWidget* viewport = view->window().chartView().viewport();
        QTest::mouseMove(viewport, PositionOf(graph.points[2]));
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(),
                 "Mon 20-Jan-2020\nAqueduct race 4\n6.0 furlongs, artificial, "
                 "slop\nfinished 11th\nfigure 15");
        // The chosen point's facts stand under the graph whatever the mouse does.
        auto* chosen = view->window().findChild<QLabel*>("PointText");
        QVERIFY(chosen->text().startsWith("Tue 10-Mar-2020"));
        // Heard as it reads.
        QCOMPARE(QAccessible::queryAccessibleInterface(chosen)->text(QAccessible::Name),
                 chosen->text());
    });
}

void FigureGraphViewTest::withoutPointsALineSaysWhy() {
    struct Case {
        const char* what;
        const char* horse;  // empty: none shown
        const char* text;
    };
    const Case cases[] = {
        {"a horse without races", "NEVER RAN", "NEVER RAN has no races in the database."},
        {"only races without figures", "NO FIGURES", "NO FIGURES has no race with a figure."},
        {"no horse shown yet", "", "No horse has been shown yet: look one up first."},
    };
    for (const Case& c : cases) {
        raceList = RaceList{};
        if (*c.horse != '\0') ShowHorse(c.horse);
        PressF3([&] {
            auto* text = view->window().findChild<QLabel*>("EmptyText");
            QVERIFY2(text != nullptr && text->isVisible(), c.what);
            QCOMPARE(text->text(), c.text);
            QVERIFY2(!view->window().chartView().isVisible(), c.what);
            // Enter takes nothing; Escape closes.
            QTest::keyClick(&view->window(), Qt::Key_Return);
            QVERIFY2(view->window().isVisible(), c.what);
            QTest::keyClick(&view->window(), Qt::Key_Escape);
            QVERIFY2(!view->window().isVisible(), c.what);
        });
        QVERIFY2(fixture->glass.handOvers.empty(), c.what);
    }
}

QTEST_MAIN(FigureGraphViewTest)
#include "figure_graph_view_test.moc"
