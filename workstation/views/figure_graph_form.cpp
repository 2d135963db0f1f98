/*
 * Keeps its own copy of a figure graph, has the plot draw it and turns keys and clicks into a
 * chosen or a taken point. SetGraph comes before the window is run, since it resets both and
 * chooses the last point. Choose only moves the mark and the facts under the graph; Take also
 * notes the point's slot and accepts the dialog, after which the caller reads takenSlot.
 */
#include "views/figure_graph_form.h"

#include <algorithm>

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/control_name.h"
#include "ui/glass_pane.h"
#include "views/figure_plot_widget.h"

namespace racelens::workstation {

TFigureGraph::TFigureGraph(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      plot_(new TFigurePlot(this)),
      pointText_(new QLabel(this)),
      emptyText_(new QLabel(this)) {
    NameControl(*this, "FigureGraph");
    resize(900, 560);
    NameControl(*plot_, "FigureChart", "Figure graph");
    plot_->onClicked = [this](int point) { Take(point); };
    NameControl(*pointText_, "PointText");
    pointText_->setAlignment(Qt::AlignCenter);
    NameControl(*emptyText_, "EmptyText");
    emptyText_->setAlignment(Qt::AlignCenter);
    QFont big = emptyText_->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    emptyText_->setFont(big);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(plot_, 1);
    layout->addWidget(pointText_);
    // Shares the stretch with the plot, but SetGraph shows only one of the two.
    layout->addWidget(emptyText_, 1);
    setFocusPolicy(Qt::StrongFocus);
}

void TFigureGraph::SetGraph(const FigureGraph& graph) {
    graph_ = graph;
    chosen_ = -1;
    // The window is reused, so a slot taken last time must not linger.
    takenSlot_ = 0;
    plot_->SetGraph(graph);
    const QString name = PaneText(graph.horseName);
    const QString title = name.isEmpty() ? QString("Figures") : "Figures: " + name;
    setWindowTitle(title);

    const bool empty = graph.points.empty();
    plot_->setVisible(!empty);
    pointText_->setVisible(!empty);
    emptyText_->setVisible(empty);
    emptyText_->setText(PaneText(graph.emptyText));
    if (empty) return;
    Choose(static_cast<int>(graph.points.size()) - 1);
}

void TFigureGraph::Choose(int point) {
    const int count = static_cast<int>(graph_.points.size());
    if (count == 0) return;
    // Stops at the ends: with 5 points, Left on 0 asks for -1 and stays at 0, Right on 4 asks for
    // 5 and stays at 4.
    chosen_ = std::clamp(point, 0, count - 1);
    plot_->SetChosen(chosen_);
    pointText_->setText(TFigurePlot::TipText(graph_.points[static_cast<size_t>(chosen_)],
                                             QString::fromUtf8("  \u00B7  ")));
}

void TFigureGraph::Take(int point) {
    // Refuses where Choose would clamp: without points chosen_ is -1, and Enter must leave the
    // window open.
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
            // Escape gets here, and QDialog rejects the window.
            QDialog::keyPressEvent(event);
    }
}

}  // namespace racelens::workstation
