#include "views/figure_graph_form.h"

#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QKeyEvent>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QTimeZone>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

#include "ui/control_name.h"
#include "ui/glass_pane.h"

namespace racelens::workstation {

namespace {

constexpr int kLowestFigure = 0;
constexpr int kHighestFigure = 60;
constexpr qreal kDayMs = 24.0 * 60 * 60 * 1000;
constexpr qreal kMarkerSize = 11;
constexpr qreal kRingSize = 19;
constexpr qreal kChosenSize = 25;

struct SurfaceLook {
    RaceSurface surface;
    const char* name;
    QScatterSeries::MarkerShape shape;
    QColor colour;
};
const SurfaceLook kSurfaces[] = {
    {RaceSurface::kDirt, "Dirt", QScatterSeries::MarkerShapeCircle, QColor(139, 90, 43)},
    {RaceSurface::kTurf, "Turf", QScatterSeries::MarkerShapeRectangle, QColor(34, 139, 34)},
    {RaceSurface::kArtificial, "Artificial", QScatterSeries::MarkerShapeTriangle,
     QColor(30, 100, 200)},
};

QString TipText(const FigurePoint& point, const QString& between) {
    QStringList lines;
    for (const std::string& line : point.tip)
        lines << PaneText(line);
    return lines.join(between);
}

QScatterSeries* Ring(const char* name, qreal size, const QColor& colour) {
    auto* ring = new QScatterSeries;
    ring->setName(name);
    ring->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    ring->setMarkerSize(size);
    ring->setBrush(QBrush(Qt::transparent));
    ring->setPen(QPen(colour, 2));
    return ring;
}

}  // namespace

TFigureGraph::TFigureGraph(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      chart_(new QChart),
      chartView_(new QChartView(chart_, this)),
      pointText_(new QLabel(this)),
      emptyText_(new QLabel(this)) {
    NameControl(*this, "FigureGraph");
    resize(900, 560);
    NameControl(*chartView_, "FigureChart", "Figure graph");
    chartView_->setRenderHint(QPainter::Antialiasing);
    // The keys choose points: the view would scroll with them.
    chartView_->setFocusPolicy(Qt::NoFocus);
    chart_->legend()->setAlignment(Qt::AlignBottom);
    // The legend shows each surface's shape and the off-track ring.
    chart_->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    NameControl(*pointText_, "PointText");
    pointText_->setAlignment(Qt::AlignCenter);
    NameControl(*emptyText_, "EmptyText");
    emptyText_->setAlignment(Qt::AlignCenter);
    QFont big = emptyText_->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    emptyText_->setFont(big);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(chartView_, 1);
    layout->addWidget(pointText_);
    layout->addWidget(emptyText_, 1);
    setFocusPolicy(Qt::StrongFocus);
}

qreal TFigureGraph::XOfDate(const CalendarDate& date) {
    const QDateTime noon(QDate(date.year, date.month, date.day), QTime(12, 0), QTimeZone::utc());
    return static_cast<qreal>(noon.toMSecsSinceEpoch());
}

void TFigureGraph::SetGraph(const FigureGraph& graph) {
    graph_ = graph;
    chosen_ = -1;
    takenSlot_ = 0;
    chosenMark_ = nullptr;
    chart_->removeAllSeries();
    for (QAbstractAxis* axis : chart_->axes()) {
        chart_->removeAxis(axis);
        delete axis;
    }
    const QString name = PaneText(graph.horseName);
    const QString title = name.isEmpty() ? QString("Figures") : "Figures: " + name;
    setWindowTitle(title);

    const bool empty = graph.points.empty();
    chartView_->setVisible(!empty);
    pointText_->setVisible(!empty);
    emptyText_->setVisible(empty);
    emptyText_->setText(PaneText(graph.emptyText));
    if (empty) return;

    auto* xAxis = new QDateTimeAxis;
    xAxis->setFormat("dd MMM yy");
    xAxis->setTitleText("Race date");
    const qreal first = XOfDate(graph.points.front().date);
    const qreal last = XOfDate(graph.points.back().date);
    // Room either side, so that the first and last points are not on the edges.
    const qreal margin = std::max((last - first) / 30, 10 * kDayMs);
    xAxis->setRange(
        QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(first - margin), QTimeZone::utc()),
        QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(last + margin), QTimeZone::utc()));
    xAxis->setTickCount(std::min<int>(static_cast<int>(graph.points.size()) + 1, 8));
    auto* yAxis = new QValueAxis;
    yAxis->setRange(kLowestFigure, kHighestFigure);
    yAxis->setTickCount(7);
    yAxis->setLabelFormat("%d");
    yAxis->setTitleText("Figure");
    chart_->addAxis(xAxis, Qt::AlignBottom);
    chart_->addAxis(yAxis, Qt::AlignLeft);
    auto add = [&](QAbstractSeries* series, bool inLegend) {
        chart_->addSeries(series);
        series->attachAxis(xAxis);
        series->attachAxis(yAxis);
        for (QLegendMarker* marker : chart_->legend()->markers(series))
            marker->setVisible(inLegend);
    };

    if (graph.baseFigure) {
        auto* base = new QLineSeries;
        base->setName(QString("Base figure %1").arg(*graph.baseFigure));
        base->setPen(QPen(QColor(200, 40, 40), 1.5, Qt::DashLine));
        base->append(first - margin, *graph.baseFigure);
        base->append(last + margin, *graph.baseFigure);
        add(base, true);
    }
    bool firstRun = true;
    for (const std::vector<size_t>& run : graph.runs) {
        auto* line = new QLineSeries;
        line->setName("Figures");
        line->setPen(QPen(QColor(90, 90, 90), 2));
        for (size_t i : run)
            line->append(XOfDate(graph.points[i].date), graph.points[i].figure);
        add(line, firstRun);
        firstRun = false;
    }
    for (const SurfaceLook& look : kSurfaces) {
        auto* series = new QScatterSeries;
        series->setName(look.name);
        series->setMarkerShape(look.shape);
        series->setMarkerSize(kMarkerSize);
        series->setColor(look.colour);
        series->setBorderColor(look.colour.darker(150));
        for (const FigurePoint& point : graph.points)
            if (point.surface == look.surface) series->append(XOfDate(point.date), point.figure);
        if (series->count() == 0) {
            delete series;
            continue;
        }
        add(series, true);
        AddPointSeries(series);
    }
    QScatterSeries* offTrack = Ring("Off track", kRingSize, Qt::black);
    for (const FigurePoint& point : graph.points)
        if (point.offTrack) offTrack->append(XOfDate(point.date), point.figure);
    if (offTrack->count() == 0) {
        delete offTrack;
    } else {
        add(offTrack, true);
        AddPointSeries(offTrack);
    }
    chosenMark_ = Ring("Chosen", kChosenSize, QColor(255, 140, 0));
    add(chosenMark_, false);
    Choose(static_cast<int>(graph.points.size()) - 1);
}

void TFigureGraph::AddPointSeries(QScatterSeries* series) {
    connect(series, &QScatterSeries::hovered, this, [this](const QPointF& value, bool entered) {
        const int point = PointAt(value);
        if (!entered || point < 0) {
            QToolTip::hideText();
            return;
        }
        QToolTip::showText(QCursor::pos(), TipText(graph_.points[static_cast<size_t>(point)], "\n"),
                           chartView_);
    });
    connect(series, &QScatterSeries::clicked, this,
            [this](const QPointF& value) { Take(PointAt(value)); });
}

int TFigureGraph::PointAt(const QPointF& value) const {
    for (size_t i = 0; i < graph_.points.size(); ++i) {
        const FigurePoint& point = graph_.points[i];
        if (XOfDate(point.date) == value.x() && point.figure == qRound(value.y()))
            return static_cast<int>(i);
    }
    return -1;
}

void TFigureGraph::Choose(int point) {
    const int count = static_cast<int>(graph_.points.size());
    if (count == 0 || chosenMark_ == nullptr) return;
    chosen_ = std::clamp(point, 0, count - 1);
    const FigurePoint& p = graph_.points[static_cast<size_t>(chosen_)];
    chosenMark_->clear();
    chosenMark_->append(XOfDate(p.date), p.figure);
    pointText_->setText(TipText(p, QString::fromUtf8("  \u00B7  ")));
}

void TFigureGraph::Take(int point) {
    if (point < 0 || static_cast<size_t>(point) >= graph_.points.size()) return;
    Choose(point);
    takenSlot_ = graph_.points[static_cast<size_t>(point)].slot;
    accept();
}

void TFigureGraph::keyPressEvent(QKeyEvent* event) {
    const int last = static_cast<int>(graph_.points.size()) - 1;
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Take(chosen_);
            return;
        case Qt::Key_Left:
            Choose(chosen_ - 1);
            return;
        case Qt::Key_Right:
            Choose(chosen_ + 1);
            return;
        case Qt::Key_Home:
            Choose(0);
            return;
        case Qt::Key_End:
            Choose(last);
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}

}  // namespace racelens::workstation
