// The figure graph's window: the horse's figures over the dates of its
// races, one point per race with a figure, a line joining the races between
// layoffs, the surface by the point's shape and colour, a ring for an off
// track, the base figure as a dashed line. Left and Right (Home, End) choose
// a point, whose facts stand under the graph; a hover shows them too. Enter
// or a click on a point takes its race and closes; Escape closes. What it draws comes
// from the core's FigureGraph.
#pragma once

#include <QDialog>

#include "core/figure_graph.h"

class QLabel;
class QPointF;

class QChart;
class QChartView;
class QScatterSeries;

namespace racelens::workstation {

class TFigureGraph : public QDialog {
  public:
    explicit TFigureGraph(QWidget* owner);

    // Draws graph, or its empty text when it has no point; the newest point
    // is chosen.
    void SetGraph(const FigureGraph& graph);

    // The race list slot of the point taken by Enter or a click, which
    // closed the window as accepted; 0 until one is taken.
    int takenSlot() const { return takenSlot_; }

    QChartView& chartView() { return *chartView_; }
    // The index into the graph's points of the chosen point; -1 for none.
    int chosenPoint() const { return chosen_; }
    // The x value a point's date is drawn at: noon UTC of the day, in
    // milliseconds since 1970.
    static qreal XOfDate(const CalendarDate& date);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void Choose(int point);
    void Take(int point);
    int PointAt(const QPointF& value) const;
    void AddPointSeries(QScatterSeries* series);

    QChart* chart_;
    QChartView* chartView_;
    QLabel* pointText_;
    QLabel* emptyText_;
    QScatterSeries* chosenMark_ = nullptr;
    FigureGraph graph_;
    int chosen_ = -1;
    int takenSlot_ = 0;
};

}  // namespace racelens::workstation
