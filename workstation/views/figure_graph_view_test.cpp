// The figure graph window under the offscreen platform: the drawn series
// against the core's graph, choosing and taking a point by key and by
// click, Escape, the hover text, the line of text shown without points, and
// a chart file cut short.
#include "views/figure_graph_view.h"

#include <filesystem>
#include <map>

#include <QAccessible>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include "core/figure_graph.h"
#include "core/figure_plot.h"
#include "core/history_list.h"
#include "core/past_performances.h"
#include "core/race_list.h"
#include "core/racing_database.h"
#include "io_error.h"
#include "testing/view_fixture.h"
#include "utilities.h"
#include "views/figure_graph_form.h"
#include "views/figure_plot_widget.h"
#include "views/race_chart_view.h"

using namespace racelens;
using namespace racelens::workstation;
using racelens::workstation::testing::ViewFixture;

namespace {

class NoPicker : public HorseNamePicker {
  public:
    std::optional<std::string> ChooseHorse(int64_t) override { return std::nullopt; }
};

QPoint PointOf(const PlotPosition& position) {
    return QPointF(position.x, position.y).toPoint();
}

QString AccessibleText(QWidget& widget, QAccessible::Text which) {
    return QAccessible::queryAccessibleInterface(&widget)->text(which);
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
    void aChartFileCutShortIsToldInFull();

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
    TFigurePlot& plot() { return view->window().plot(); }
    // Where the widget has drawn point i of the graph.
    QPoint PositionOf(size_t i) { return PointOf(plot().laidOut().points.at(i)); }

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
        QVERIFY(plot().isVisible());
        QCOMPARE(AccessibleText(plot(), QAccessible::Name), "Figure graph");
        QCOMPARE(AccessibleText(plot(), QAccessible::Description),
                 QString::fromStdString(GraphDescription(graph)));

        // The layout is the core's for the area the widget gave it, and that
        // area lies within the widget with room for labels round it.
        const FigurePlot& drawn = plot().laidOut();
        const PlotRect& area = drawn.area;
        QVERIFY(area.left > 0 && area.top > 0);
        QVERIFY(area.right() < plot().width() && area.bottom() < plot().height());
        QVERIFY(area.width > plot().width() / 2 && area.height > plot().height() / 2);
        const FigurePlot core = LayOutFigurePlot(graph, area, 8);
        QCOMPARE(drawn.points, core.points);
        QCOMPARE(drawn.lines, core.lines);
        QCOMPARE(drawn.baseY, core.baseY);
        QCOMPARE(drawn.legend, core.legend);
        QVERIFY(!drawn.dateTicks.empty());

        // Figures 0 at the bottom to 60 at the top, a labelled tick every 10.
        QCOMPARE(drawn.figureTicks.size(), size_t{7});
        QCOMPARE(drawn.figureTicks.front().label, "0");
        QCOMPARE(drawn.figureTicks.front().y, area.bottom());
        QCOMPARE(drawn.figureTicks.back().label, "60");
        QCOMPARE(drawn.figureTicks.back().y, area.top);

        // One line for each run between layoffs, through its points.
        QCOMPARE(drawn.lines.size(), graph.runs.size());
        for (size_t r = 0; r < graph.runs.size(); ++r) {
            QCOMPARE(drawn.lines[r].size(), graph.runs[r].size());
            for (size_t k = 0; k < graph.runs[r].size(); ++k)
                QCOMPARE(drawn.lines[r][k], drawn.points[graph.runs[r][k]]);
        }
        // The base figure 20 is a third of the way up.
        QVERIFY(drawn.baseY.has_value());
        QVERIFY(qAbs(*drawn.baseY - (area.bottom() - area.height / 3)) < 1e-9);
        const std::vector<LegendEntry> legend = {{LegendMark::kBaseFigure, "Base figure 20"},
                                                 {LegendMark::kFigureLine, "Figures"},
                                                 {LegendMark::kDirt, "Dirt"},
                                                 {LegendMark::kTurf, "Turf"},
                                                 {LegendMark::kArtificial, "Artificial"},
                                                 {LegendMark::kOffTrack, "Off track"}};
        QCOMPARE(drawn.legend, legend);

        // What is painted: each point in one colour for its surface, not the
        // background's; a square's corner filled for turf, a circle's or a
        // triangle's not; a ring round an off track.
        // Four times larger, so that a sample falls within an eighth of a
        // pixel of where it is meant to.
        constexpr int kScale = 4;
        QImage image(plot().size() * kScale, QImage::Format_RGB32);
        {
            QPainter painter(&image);
            painter.scale(kScale, kScale);
            plot().render(&painter);
        }
        const auto pixel = [&](QPointF at) { return image.pixelColor((at * kScale).toPoint()); };
        const QColor background = pixel({2, plot().height() / 2.0});
        std::map<RaceSurface, QColor> colours;
        for (size_t i = 0; i < graph.points.size(); ++i) {
            const QPointF centre(drawn.points[i].x, drawn.points[i].y);
            const QColor colour = pixel(centre);
            const RaceSurface surface = graph.points[i].surface;
            QVERIFY2(colour != background, qPrintable(QString("point %1").arg(i)));
            if (colours.count(surface) != 0) QCOMPARE(colour, colours[surface]);
            colours[surface] = colour;
            QCOMPARE(pixel(centre + QPointF(4, 4)) == colour, surface == RaceSurface::kTurf);
            // An off track's dark ring.
            QCOMPARE(qGray(pixel(centre + QPointF(0, -9.5)).rgb()) < 100, graph.points[i].offTrack);
        }
        QCOMPARE(colours.size(), size_t{3});
        QVERIFY(colours[RaceSurface::kDirt] != colours[RaceSurface::kTurf]);
        QVERIFY(colours[RaceSurface::kDirt] != colours[RaceSurface::kArtificial]);
        QVERIFY(colours[RaceSurface::kTurf] != colours[RaceSurface::kArtificial]);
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
             QCOMPARE(graph.points[3].surface, RaceSurface::kTurf);
             QTest::mouseClick(&t.plot(), Qt::LeftButton, {}, t.PositionOf(3));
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
        QTest::mouseMove(&plot(), PositionOf(2));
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
            QVERIFY2(!plot().isVisible(), c.what);
            // Enter takes nothing; Escape closes.
            QTest::keyClick(&view->window(), Qt::Key_Return);
            QVERIFY2(view->window().isVisible(), c.what);
            QTest::keyClick(&view->window(), Qt::Key_Escape);
            QVERIFY2(!view->window().isVisible(), c.what);
        });
        QVERIFY2(fixture->glass.handOvers.empty(), c.what);
    }
}

void FigureGraphViewTest::aChartFileCutShortIsToldInFull() {
    ShowHorse("GRAPHED");
    // CHART.IDX cut short below the newest race of the race list, and
    // opened again, so that nothing the page read of it is held.
    const int64_t newest = raceList.records[1];
    const std::string index = fixture->folders.data + "CHART.IDX";
    fixture->database->Close();
    std::filesystem::resize_file(index, uint64_t(newest) * 32);
    StartDatabase(*fixture->database, fixture->folders.data,
                  workstation::testing::Day(2020, 3, 20));

    QVERIFY(fixture->commands.Run(Command::kFigureGraph));
    QVERIFY(!view->window().isVisible());
    const IoError failure(index, newest, "read beyond end of file");
    QCOMPARE(fixture->messages.errors,
             std::vector<std::string>{RunningFailureText(failure, "The figures cannot be read.")});
}

QTEST_MAIN(FigureGraphViewTest)
#include "figure_graph_view_test.moc"
