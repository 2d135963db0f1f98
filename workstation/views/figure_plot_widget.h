// The painted figure graph: it paints what the core's FigurePlot lays out
// for its size (axes with their ticks, the base figure dashed, a line for
// each run between layoffs, a point for each race shaped and coloured by
// surface, a ring round an off track and round the chosen point, the
// legend), shows a point's facts as a tooltip under the mouse, and hands a
// clicked point to its owner. It takes no keys: its window chooses points.
#pragma once

#include <functional>

#include <QWidget>

#include "core/figure_graph.h"
#include "core/figure_plot.h"

class QPainter;

namespace racelens::workstation {

class TFigurePlot : public QWidget {
  public:
    explicit TFigurePlot(QWidget* parent);

    void SetGraph(const FigureGraph& graph);
    // The index into the graph's points of the point ringed as chosen; -1 for none.
    void SetChosen(int point);

    // Called with the index of a point clicked with the left button.
    std::function<void(int)> onClicked;

    // What is painted, for the widget's present size.
    const FigurePlot& laidOut() const { return plot_; }
    // A point's facts, one a line joined by between.
    static QString TipText(const FigurePoint& point, const QString& between);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void LayOut();
    int PointUnder(const QPointF& position) const;
    void PaintLegend(QPainter& painter);

    FigureGraph graph_;
    FigurePlot plot_;
    int chosen_ = -1;
    int hovered_ = -1;
    int pressed_ = -1;
};

}  // namespace racelens::workstation
