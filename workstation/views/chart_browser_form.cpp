#include "views/chart_browser_form.h"

#include <QEvent>
#include <QListWidget>

#include "ui/control_name.h"
#include "ui/fonts.h"
#include "ui/glass_pane.h"

namespace racelens::workstation {

namespace {

constexpr int kListWidth = 240;
constexpr int kListHeight = 575;
constexpr int kListTop = 24;
// Three lists spread evenly over the window's width.
constexpr int kListGap = (1088 - 3 * kListWidth) / 4;

QListWidget* MakeList(QWidget* parent, const char* name, int index, bool bold) {
    auto* list = new QListWidget(parent);
    NameControl(*list, name);
    list->setGeometry(kListGap + index * (kListWidth + kListGap), kListTop, kListWidth,
                      kListHeight);
    QFont font = EntryFont(16);
    font.setBold(bold);
    list->setFont(font);
    QPalette palette = list->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Text, Qt::black);
    list->setPalette(palette);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

void Fill(QListWidget& list, const std::vector<std::string>& rows) {
    list.clear();
    for (const std::string& row : rows)
        list.addItem(PaneText(row));
}

}  // namespace

TChartBrowser::TChartBrowser(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      dateList_(MakeList(this, "DateListBox", 0, true)),
      trackList_(MakeList(this, "TrackListBox", 1, false)),
      raceList_(MakeList(this, "RaceListBox", 2, false)) {
    NameControl(*this, "ChartBrowser");
    setWindowTitle("ChartBrowser");
    resize(1088, 640);
    // The race list has no behaviour yet: it is only looked at.
    raceList_->setFocusPolicy(Qt::NoFocus);
    raceList_->setSelectionMode(QAbstractItemView::NoSelection);
    // The selection, not the current row: a list that gains the focus makes
    // its first row current without anyone having chosen it.
    connect(dateList_, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> chosen = dateList_->selectedItems();
        if (!chosen.isEmpty() && onDateChosen) onDateChosen(dateList_->row(chosen.front()));
    });
    dateList_->installEventFilter(this);
}

bool TChartBrowser::eventFilter(QObject* watched, QEvent* event) {
    if (watched != dateList_ || event->type() != QEvent::FocusIn)
        return QDialog::eventFilter(watched, event);
    // The list makes its first row current as it gains the focus. Until a
    // date is chosen none is, so that Down then picks the newest.
    static_cast<QObject*>(dateList_)->event(event);
    if (dateList_->selectedItems().isEmpty())
        dateList_->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    return true;
}

void TChartBrowser::SetDateRows(const std::vector<std::string>& rows) {
    Fill(*dateList_, rows);
}

void TChartBrowser::SetTrackRows(const std::vector<std::string>& rows) {
    Fill(*trackList_, rows);
}

}  // namespace racelens::workstation
