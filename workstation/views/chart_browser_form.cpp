/*
 * Lays out three lists side by side with a print button below, and turns what the user does in
 * them into calls of the window's std::function members. It reads no data itself: the owner fills
 * the lists through the Set...Rows methods and gets row numbers back. Choosing a date or track
 * reports at once, while a race must be taken by double click or Enter. Each callback is tested
 * before its call, so one left unset does nothing.
 */
#include "views/chart_browser_form.h"

#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>

#include "ui/colours.h"
#include "ui/control_name.h"
#include "ui/fonts.h"
#include "ui/glass_pane.h"

namespace racelens::workstation {

namespace {

constexpr int kWindowWidth = 1088;
constexpr int kListWidth = 240;
constexpr int kListHeight = 575;
constexpr int kListTop = 24;
constexpr int kListGap = 16;
// The race list takes the rest of the width: a race row is 45 characters.
constexpr int kRaceListWidth = kWindowWidth - 2 * kListWidth - 4 * kListGap;
constexpr int kPrintButtonWidth = 140;

// Places the list in column index, counted from 0. The step uses kListWidth whatever the width
// passed, so only the last column may be wider: the left edges are 16, 272 and 528, and the race
// list, 544 wide, ends at 1072, one gap short of the window's edge.
QListWidget* MakeList(QWidget* parent, const char* name, const char* words, int index, int width,
                      bool bold) {
    auto* list = new QListWidget(parent);
    NameControl(*list, name, words);
    list->setGeometry(kListGap + index * (kListWidth + kListGap), kListTop, width, kListHeight);
    QFont font = EntryFont(16);
    font.setBold(bold);
    list->setFont(font);
    SetWidgetColours(*list, {{QPalette::Text, kBlack}});
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

// Clearing also drops the selection, so a row chosen before the refill does not stay chosen.
void Fill(QListWidget& list, const std::vector<std::string>& rows) {
    list.clear();
    for (const std::string& row : rows)
        list.addItem(PaneText(row));
}

}  // namespace

TChartBrowser::TChartBrowser(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      dateList_(MakeList(this, "DateListBox", "Race dates", 0, kListWidth, true)),
      trackList_(MakeList(this, "TrackListBox", "Tracks", 1, kListWidth, false)),
      raceList_(MakeList(this, "RaceListBox", "Races", 2, kRaceListWidth, false)),
      printField_(new QPushButton("Print field", this)) {
    NameControl(*this, "ChartBrowser");
    setWindowTitle("ChartBrowser");
    resize(kWindowWidth, 640);
    // The selection, not the current row: a list that gains the focus makes
    // its first row current without anyone having chosen it.
    auto onChosen = [this](QListWidget* list, std::function<void(int)>& chosen) {
        // The callback is captured by reference, because the owner assigns it only after the
        // constructor has run. It is a member of this window, the connection's context, so the two
        // end together.
        connect(list, &QListWidget::itemSelectionChanged, this, [list, &chosen] {
            const QList<QListWidgetItem*> rows = list->selectedItems();
            if (!rows.isEmpty() && chosen) chosen(list->row(rows.front()));
        });
    };
    onChosen(dateList_, onDateChosen);
    onChosen(trackList_, onTrackChosen);
    // Not activated: on desktops that activate with a single click, a click
    // would close the browser before the user has read the race.
    connect(raceList_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        if (onRaceTaken) onRaceTaken(raceList_->row(item));
    });
    // The filter sees focus and key events before the lists do.
    for (QListWidget* list : {dateList_, trackList_, raceList_})
        list->installEventFilter(this);

    NameControl(*printField_, "PrintFieldButton");
    printField_->setToolTip(
        "Print the past performances of every starter of the chosen race (Ctrl+P)");
    printField_->setGeometry(kWindowWidth - kListGap - kPrintButtonWidth,
                             kListTop + kListHeight + 8, kPrintButtonWidth, 30);
    // Only a chosen race has a field.
    printField_->setEnabled(false);
    // Otherwise Enter in the dialog could press this button, while in the race list it is meant to
    // take the race.
    printField_->setAutoDefault(false);
    connect(raceList_, &QListWidget::itemSelectionChanged, this,
            [this] { printField_->setEnabled(!raceList_->selectedItems().isEmpty()); });
    auto printField = [this] {
        // The shortcut does not depend on the button being enabled, so Ctrl+P can come with no
        // race selected; -1 lets the owner answer that.
        const QList<QListWidgetItem*> rows = raceList_->selectedItems();
        if (onPrintField) onPrintField(rows.isEmpty() ? -1 : raceList_->row(rows.front()));
    };
    connect(printField_, &QPushButton::clicked, this, printField);
    auto* shortcut = new QShortcut(QKeySequence::Print, this);
    connect(shortcut, &QShortcut::activated, this, printField);
}

bool TChartBrowser::eventFilter(QObject* watched, QEvent* event) {
    auto* list = qobject_cast<QListWidget*>(watched);
    if (list == nullptr) return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        // The list makes its first row current as it gains the focus. Until
        // a row is chosen none is, so that Down then picks the first.
        static_cast<QObject*>(list)->event(event);
        if (list->selectedItems().isEmpty())
            list->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return true;
    }
    if (list == raceList_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QList<QListWidgetItem*> rows = raceList_->selectedItems();
        // Enter is consumed only when a race is selected; otherwise the key goes on to the list as
        // usual.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !rows.isEmpty()) {
            if (onRaceTaken) onRaceTaken(raceList_->row(rows.front()));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TChartBrowser::SetDateRows(const std::vector<std::string>& rows) {
    Fill(*dateList_, rows);
}

void TChartBrowser::SetTrackRows(const std::vector<std::string>& rows) {
    Fill(*trackList_, rows);
}

void TChartBrowser::SetRaceRows(const std::vector<std::string>& rows) {
    Fill(*raceList_, rows);
}

// The owner's callback runs before the base handler, so rows it sets are in place for the first
// painting.
void TChartBrowser::showEvent(QShowEvent* event) {
    if (onShowing) onShowing();
    QDialog::showEvent(event);
}

}  // namespace racelens::workstation
