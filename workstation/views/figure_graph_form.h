// The figure graph's window: the horse's figures over the dates of its
// races, one point per race with a figure, a line joining the races between
// layoffs, the surface by the point's shape and colour, a ring for an off
// track, the base figure as a dashed line. Left and Right (Home, End) choose
// a point, whose facts stand under the graph; a hover shows them too. Enter
// or a click on a point takes its race and closes; Escape closes. The graph
// is painted by TFigurePlot as the core's FigurePlot lays it out.
#pragma once

#include <QDialog>

#include "core/figure_graph.h"

class QLabel;

namespace racelens::workstation {

class TFigurePlot;

class TFigureGraph : public QDialog {
  public:
    explicit TFigureGraph(QWidget* owner);

    // Draws graph, or its empty text when it has no point; the newest point
    // is chosen.
    void SetGraph(const FigureGraph& graph);

    // The race list slot of the point taken by Enter or a click, which
    // closed the window as accepted; 0 until one is taken.
    int takenSlot() const { return takenSlot_; }

    TFigurePlot& plot() { return *plot_; }
    // The index into the graph's points of the chosen point; -1 for none.
    int chosenPoint() const { return chosen_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void Choose(int point);
    void Take(int point);

    TFigurePlot* plot_;
    QLabel* pointText_;
    QLabel* emptyText_;
    FigureGraph graph_;
    int chosen_ = -1;
    int takenSlot_ = 0;
};

}  // namespace racelens::workstation
