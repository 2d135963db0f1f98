/*
 * Paints a laid-out figure graph and turns mouse events into tooltips and clicks. SetGraph and
 * resizeEvent both run LayOut, which turns graph_ into pixel positions in plot_; painting and hit
 * testing then read plot_ and work out no positions of points. Points in graph_ and plot_ are
 * matched by index, so the two have to change together. The heights added up below the plot in
 * LayOut are added up again in paintEvent and PaintLegend, and the three must stay in step.
 */
#include "views/figure_plot_widget.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include "ui/glass_pane.h"

namespace racelens::workstation {

namespace {

constexpr int kPad = 14;
constexpr int kGap = 6;
constexpr qreal kMarkerSize = 11;
constexpr qreal kRingSize = 19;
constexpr qreal kChosenSize = 25;
constexpr qreal kLegendMarkWidth = 22;
constexpr int kLegendSpacing = 18;
// How far from a point's centre the mouse still finds it: a little beyond
// the off-track ring.
constexpr qreal kReach = 10;
// The widest date label, for the room the ticks need.
const char* const kWidestDateLabel = "30 Sep 2026";

const QColor kPanel(255, 255, 255);
const QColor kPanelBorder(205, 205, 205);
const QColor kGrid(230, 230, 230);
const QColor kAxis(150, 150, 150);
const QColor kLabel(50, 50, 50);
const QColor kFigureLine(90, 90, 90);
const QColor kBaseLine(200, 40, 40);
const QColor kOffTrackRing(0, 0, 0);
const QColor kChosenRing(255, 140, 0);

// Dirt leaves the switch for the last return, so a value outside the enum also gets the brown
// instead of running off the end.
QColor SurfaceColour(RaceSurface surface) {
    switch (surface) {
        case RaceSurface::kTurf:
            return {34, 139, 34};
        case RaceSurface::kArtificial:
            return {30, 100, 200};
        case RaceSurface::kDirt:
            break;
    }
    return {139, 90, 43};
}

// Dirt a circle, turf a square, an artificial surface a triangle.
void PaintMarker(QPainter& painter, RaceSurface surface, const QPointF& centre, qreal size) {
    const QColor colour = SurfaceColour(surface);
    painter.setPen(QPen(colour.darker(150), 1));
    painter.setBrush(colour);
    const qreal r = size / 2;
    switch (surface) {
        case RaceSurface::kDirt:
            painter.drawEllipse(centre, r, r);
            break;
        case RaceSurface::kTurf:
            painter.drawRect(QRectF(centre.x() - r, centre.y() - r, size, size));
            break;
        case RaceSurface::kArtificial: {
            // The tip stands 0.6 h above the centre and the base 0.4 h below, which keeps the
            // triangle's weight near the point. For size 11, h is 9.9, the tip is 5.94 up and the
            // base 3.96 down.
            const qreal h = size * 0.9;
            const QPointF corners[] = {{centre.x(), centre.y() - h * 0.6},
                                       {centre.x() + r, centre.y() + h * 0.4},
                                       {centre.x() - r, centre.y() + h * 0.4}};
            painter.drawPolygon(corners, 3);
            break;
        }
    }
}

void PaintRing(QPainter& painter, const QPointF& centre, qreal size, const QColor& colour,
               qreal width) {
    painter.setPen(QPen(colour, width));
    // PaintMarker leaves its brush set; a ring drawn with it would be filled and hide the marker
    // inside.
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, size / 2, size / 2);
}

QFont TitleFont(QFont font) {
    font.setBold(true);
    return font;
}

// The off-track ring is the tallest mark, so a row is at least 19 + 2 = 21 pixels high, even with
// a smaller font.
int LegendRowHeight(const QFontMetrics& metrics) {
    return std::max(metrics.height(), static_cast<int>(kRingSize) + 2);
}

}  // namespace

TFigurePlot::TFigurePlot(QWidget* parent) : QWidget(parent) {
    // Without tracking Qt sends moves only while a button is held, and no tooltip would show on
    // hovering.
    setMouseTracking(true);
    // Its window takes the keys that choose points.
    setFocusPolicy(Qt::NoFocus);
    setMinimumSize(480, 300);
}

QString TFigurePlot::TipText(const FigurePoint& point, const QString& between) {
    QStringList lines;
    for (const std::string& line : point.tip)
        lines << PaneText(line);
    return lines.join(between);
}

void TFigurePlot::SetGraph(const FigureGraph& graph) {
    graph_ = graph;
    // These are indexes into the old graph's points. An owner that wants a point ringed in the new
    // graph calls SetChosen after this.
    chosen_ = -1;
    hovered_ = -1;
    pressed_ = -1;
    setAccessibleDescription(PaneText(GraphDescription(graph_)));
    LayOut();
    update();
}

// Any index is accepted: paintEvent draws no ring for one that is negative or past the last point.
void TFigurePlot::SetChosen(int point) {
    chosen_ = point;
    update();
}

void TFigurePlot::LayOut() {
    const QFontMetrics metrics(font());
    const QFontMetrics titleMetrics(TitleFont(font()));
    const int labelWidth = metrics.horizontalAdvance(kWidestDateLabel);
    // From the widget's edge inwards: the title turned on its side, then figure labels of two
    // digits.
    const int left = kPad + titleMetrics.height() + kGap + metrics.horizontalAdvance("60") + kGap;
    // Half a line of text above the plot, and half a date label to its right, keep a label centred
    // on the very edge from being cut off.
    const int top = kPad + metrics.height() / 2;
    const int right = kPad + labelWidth / 2;
    // From the plot downwards: date labels, the axis title, the legend row, with the gaps between
    // them.
    const int bottom = kGap + metrics.height() + kGap + titleMetrics.height() + 2 * kGap +
                       LegendRowHeight(metrics) + kPad;
    // A widget smaller than its margins still gives an area of one pixel each way, not a negative
    // one.
    const PlotRect area{static_cast<double>(left), static_cast<double>(top),
                        static_cast<double>(std::max(width() - left - right, 1)),
                        static_cast<double>(std::max(height() - top - bottom, 1))};
    // The last argument is how many date labels fit side by side with 18 pixels between them: with
    // a plot 600 wide and labels of 72, 600 / 90 gives 6. A narrow plot can give 0.
    plot_ = LayOutFigurePlot(graph_, area, static_cast<int>(area.width) / (labelWidth + 3 * kGap));
}

void TFigurePlot::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOut();
}

void TFigurePlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(kPanelBorder);
    painter.setBrush(kPanel);
    // Moving in by half a pixel centres the one-pixel border on whole pixels, so antialiasing does
    // not smear it and no side is clipped.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    const PlotRect& a = plot_.area;
    const QRectF area(a.left, a.top, a.width, a.height);
    const QFontMetrics metrics(font());

    // The grid and the ticks' labels.
    painter.setFont(font());
    for (const FigureTick& tick : plot_.figureTicks) {
        painter.setPen(QPen(kGrid, 1));
        painter.drawLine(QPointF(area.left(), tick.y), QPointF(area.right(), tick.y));
        painter.setPen(kLabel);
        // Two lines high and centred on the tick, so that the text's middle falls on the grid
        // line.
        const QRectF box(0, tick.y - metrics.height(), area.left() - kGap, 2 * metrics.height());
        painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter,
                         QString::fromStdString(tick.label));
    }
    for (const DateTick& tick : plot_.dateTicks) {
        painter.setPen(QPen(kGrid, 1));
        painter.drawLine(QPointF(tick.x, area.top()), QPointF(tick.x, area.bottom()));
        painter.setPen(QPen(kAxis, 1));
        painter.drawLine(QPointF(tick.x, area.bottom()), QPointF(tick.x, area.bottom() + 4));
        painter.setPen(kLabel);
        const QRectF box(tick.x - 100, area.bottom() + kGap, 200, metrics.height());
        painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, QString::fromStdString(tick.label));
    }
    painter.setPen(QPen(kAxis, 1));
    painter.drawLine(area.bottomLeft(), area.topLeft());
    painter.drawLine(area.bottomLeft(), area.bottomRight());

    // The axes' titles.
    const QFont titleFont = TitleFont(font());
    const QFontMetrics titleMetrics(titleFont);
    painter.setFont(titleFont);
    painter.setPen(kLabel);
    const qreal titleTop = area.bottom() + kGap + metrics.height() + kGap;
    painter.drawText(QRectF(area.left(), titleTop, area.width(), titleMetrics.height()),
                     Qt::AlignCenter, "Race date");
    painter.save();
    // After the turn x runs up the widget and y to the right, so the box is as wide as the plot is
    // high and starts at the left padding.
    painter.translate(kPad, area.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-area.height() / 2, 0, area.height(), titleMetrics.height()),
                     Qt::AlignCenter, "Figure");
    painter.restore();
    // The title font was set before save(), so restore() brings it back; the legend needs the
    // plain one.
    painter.setFont(font());

    if (plot_.baseY) {
        painter.setPen(QPen(kBaseLine, 1.5, Qt::DashLine));
        painter.drawLine(QPointF(area.left(), *plot_.baseY), QPointF(area.right(), *plot_.baseY));
    }
    painter.setPen(QPen(kFigureLine, 2));
    for (const std::vector<PlotPosition>& line : plot_.lines) {
        QPolygonF polyline;
        for (const PlotPosition& p : line)
            polyline << QPointF(p.x, p.y);
        // A run of a single race has no line, just its marker.
        if (polyline.size() > 1) painter.drawPolyline(polyline);
    }
    // Markers come after the lines so that the lines do not cross them.
    for (size_t i = 0; i < plot_.points.size(); ++i) {
        const QPointF centre(plot_.points[i].x, plot_.points[i].y);
        PaintMarker(painter, graph_.points[i].surface, centre, kMarkerSize);
        if (graph_.points[i].offTrack) PaintRing(painter, centre, kRingSize, kOffTrackRing, 2);
    }
    if (chosen_ >= 0 && static_cast<size_t>(chosen_) < plot_.points.size()) {
        const PlotPosition& p = plot_.points[static_cast<size_t>(chosen_)];
        // Both rings stay visible on one point: the off-track ring reaches 9.5 + 1 = 10.5 pixels
        // out, and this one begins at 12.5 - 1.25 = 11.25.
        PaintRing(painter, QPointF(p.x, p.y), kChosenSize, kChosenRing, 2.5);
    }
    PaintLegend(painter);
}

void TFigurePlot::PaintLegend(QPainter& painter) {
    const QFontMetrics metrics(font());
    const QFontMetrics titleMetrics(TitleFont(font()));
    const qreal top =
        plot_.area.bottom() + kGap + metrics.height() + kGap + titleMetrics.height() + 2 * kGap;
    const qreal y = top + LegendRowHeight(metrics) / 2.0;
    qreal total = 0;
    for (const LegendEntry& entry : plot_.legend)
        total += kLegendMarkWidth + kGap + metrics.horizontalAdvance(PaneText(entry.text)) +
                 kLegendSpacing;
    // Each entry adds spacing after itself, so the last one's is taken off before centring. Texts
    // 40 and 60 wide give 86 + 106 = 192, less 18 is 174, and in a width of 600 the row starts at
    // 213. A row too wide for the widget starts at the padding and runs off the right.
    qreal x = std::max((width() - (total - kLegendSpacing)) / 2, qreal{kPad});
    for (const LegendEntry& entry : plot_.legend) {
        const QPointF centre(x + kLegendMarkWidth / 2, y);
        switch (entry.mark) {
            case LegendMark::kBaseFigure:
                painter.setPen(QPen(kBaseLine, 1.5, Qt::DashLine));
                painter.drawLine(QPointF(x, y), QPointF(x + kLegendMarkWidth, y));
                break;
            case LegendMark::kFigureLine:
                painter.setPen(QPen(kFigureLine, 2));
                painter.drawLine(QPointF(x, y), QPointF(x + kLegendMarkWidth, y));
                break;
            case LegendMark::kDirt:
                PaintMarker(painter, RaceSurface::kDirt, centre, kMarkerSize);
                break;
            case LegendMark::kTurf:
                PaintMarker(painter, RaceSurface::kTurf, centre, kMarkerSize);
                break;
            case LegendMark::kArtificial:
                PaintMarker(painter, RaceSurface::kArtificial, centre, kMarkerSize);
                break;
            case LegendMark::kOffTrack:
                PaintRing(painter, centre, kRingSize, kOffTrackRing, 2);
                break;
        }
        x += kLegendMarkWidth + kGap;
        const QString text = PaneText(entry.text);
        painter.setPen(kLabel);
        // The width of 1000 is only room for the text; the next entry's place comes from the
        // measured width.
        painter.drawText(QRectF(x, y - metrics.height(), 1000, 2 * metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, text);
        x += metrics.horizontalAdvance(text) + kLegendSpacing;
    }
}

int TFigurePlot::PointUnder(const QPointF& position) const {
    return PointAt(plot_, {position.x(), position.y()}, kReach);
}

void TFigurePlot::mouseMoveEvent(QMouseEvent* event) {
    const int point = PointUnder(event->position());
    if (point < 0) {
        // Hides the tip just on the move that leaves a point, so hovered_ must still hold the
        // previous point here.
        if (hovered_ >= 0) QToolTip::hideText();
        unsetCursor();
    } else {
        const PlotPosition& p = plot_.points[static_cast<size_t>(point)];
        // The tooltip goes once the mouse leaves the point.
        const QRect near(static_cast<int>(p.x - kReach), static_cast<int>(p.y - kReach),
                         static_cast<int>(2 * kReach) + 1, static_cast<int>(2 * kReach) + 1);
        QToolTip::showText(event->globalPosition().toPoint(),
                           TipText(graph_.points[static_cast<size_t>(point)], "\n"), this, near);
        setCursor(Qt::PointingHandCursor);
    }
    hovered_ = point;
    QWidget::mouseMoveEvent(event);
}

void TFigurePlot::mousePressEvent(QMouseEvent* event) {
    // A press of another button, or beside the points, drops a click already begun.
    pressed_ = event->button() == Qt::LeftButton ? PointUnder(event->position()) : -1;
    QWidget::mousePressEvent(event);
}

void TFigurePlot::mouseReleaseEvent(QMouseEvent* event) {
    const int point = PointUnder(event->position());
    // A click needs press and release on the same point, so dragging off it cancels.
    const bool clicked = event->button() == Qt::LeftButton && point >= 0 && point == pressed_;
    // Cleared before the call, since the owner may set a new graph from within onClicked.
    pressed_ = -1;
    if (clicked && onClicked) onClicked(point);
    QWidget::mouseReleaseEvent(event);
}

}  // namespace racelens::workstation
