/*
 * Shows the lines of a ComboBrowser in a fixed-size modal dialog, where they can be sorted,
 * filtered, chosen from and saved as CSV. The browser object holds the lines, the filters and the
 * selected row, and the dialog only borrows it while Browse runs. Each sort, filter or Backspace
 * changes that object first, then ShowLines resets the list model, rewrites the summary and
 * restores the selection from it. A row made current in the list is reported back at once, so the
 * caller finds the choice in the browser when Browse returns. SaveList writes the lines as they
 * are listed and a second file with the summary figures.
 */
#include "views/combo_browser_form.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "core/combo_browser.h"
#include "core/combo_csv.h"
#include "core/combo_figures.h"
#include "core/messages.h"
#include "core/person_lookup.h"
#include "ui/colours.h"
#include "ui/control_name.h"
#include "ui/fonts.h"
#include "ui/glass_pane.h"
#include "ui/safe_list_files.h"
#include "ui/whole_rows.h"

namespace racelens::workstation {

namespace {

// CustomizeWindowHint turns off the default title bar buttons, so only those named here appear: a
// system menu and a close button, but none to minimise or maximise a window of fixed size.
constexpr Qt::WindowFlags kBrowserFlags = Qt::Dialog | Qt::CustomizeWindowHint |
                                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                          Qt::WindowCloseButtonHint;
constexpr int kWidth = 808;
constexpr int kHeight = 751;
constexpr int kBandHeight = 131;
// Two summary lines: the listed horses' starts, then the person's whole record.
constexpr int kSummaryLineHeight = 19;
// Two lines of 19 and 4 pixels of margin make 42. The list therefore starts at 131 + 42 = 173 and
// has at most 751 - 173 = 578 pixels of height.
constexpr int kSummaryHeight = 2 * kSummaryLineHeight + 4;
// The lines after the selected one that come into view with it.
constexpr int kLinesAfter = 15;

// The filters over the lines, in their order; "Human" is named after the
// other person when the browser opens.
struct FilterBox {
    const char* name;
    const char* caption;
    ComboFilter filter;
};
// The order here sets only the place on the band. Each box is stored and reported by its
// ComboFilter value, so entries can be moved without changing what they filter.
constexpr FilterBox kFilters[] = {
    {"ColtsCheckBox", "COLTS +", ComboFilter::kColts},
    {"FilliesCheckBox", "FILLIES +", ComboFilter::kFillies},
    {"Year2CheckBox", "2 yr-old", ComboFilter::kYear2},
    {"Year3CheckBox", "3 yr-old", ComboFilter::kYear3},
    {"Year4CheckBox", "4 and up", ComboFilter::kYear4},
    {"DirtCheckBox", "DIRT", ComboFilter::kDirt},
    {"TurfCheckBox", "TURF", ComboFilter::kTurf},
    {"ShortFilter", "SHORT", ComboFilter::kShort},
    {"LongFilter", "LONG", ComboFilter::kLong},
    {"TrackCheckBox", "Track", ComboFilter::kTrack},
    {"HumanCheckBox", "Human", ComboFilter::kHuman},
    {"WIN0filter", "Maiiden", ComboFilter::kWin0},
    {"WIN1filter", "1 WIN", ComboFilter::kWin1},
    {"WIN2filter", "2  WINS", ComboFilter::kWin2},
    {"WIN3filter", "OPEN", ComboFilter::kWin3},
};
// Only the number is checked. Each filter must also appear exactly once, because the boxes are
// stored by filter and later used without a null check.
static_assert(std::size(kFilters) == kComboFilterCount, "one check box for each filter");

// The person's name as a file name to suggest: the letters, digits and
// the few marks that names hold, nothing that leads out of the folder.
QString SuggestedFileName(const std::string& name) {
    QString file;
    for (const char c : name) {
        // The test runs byte by byte, so each byte of a character outside ASCII becomes an
        // underscore, as does a slash: "A/B C" turns into "A_B C.csv".
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == ' ' || c == '-' || c == '\'' || c == '.';
        file += plain ? QChar(c) : QChar('_');
    }
    // No leading dot: neither a hidden file nor a way up the folders.
    while (file.startsWith('.') || file.startsWith(' '))
        file.remove(0, 1);
    file = file.trimmed();
    // A name of nothing but dots and spaces, such as "..", is empty by now and is suggested as
    // "Combos.csv".
    return (file.isEmpty() ? QString("Combos") : file) + ".csv";
}

// Returns nothing when the user cancels. The folder and the name are only where the dialog starts;
// the user may leave both.
std::optional<QString> AskInSaveDialog(QWidget* owner, const QString& folder, const QString& name) {
    QFileDialog dialog(owner, "Save List", folder, "CSV files (*.csv);;All files (*)");
    NameControl(dialog, "SaveListDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("csv");
    // The question whether to replace a file is the window's own.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

}  // namespace

// A full reset, since a sort or a filter can change every row at once. The model does not own the
// browser: it must be given nullptr before the browser goes away.
void ComboListModel::Show(const ComboBrowser* browser) {
    beginResetModel();
    browser_ = browser;
    endResetModel();
}

int ComboListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat, so a valid parent, which would be a row, has no rows of its own.
    if (parent.isValid() || browser_ == nullptr) return 0;
    return static_cast<int>(browser_->lines().size());
}

QVariant ComboListModel::data(const QModelIndex& index, int role) const {
    if (browser_ == nullptr || !index.isValid() || index.row() >= rowCount()) return {};
    // Until a row size is set, the empty answer leaves the view to measure the text itself.
    if (role == Qt::SizeHintRole) return rowSize_.isValid() ? QVariant(rowSize_) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    return PaneText(browser_->lines()[static_cast<size_t>(index.row())].text);
}

// Scrolls as little as it can to bring the row and up to `after` rows below it into view. A row
// outside the list, such as -1 for none selected, changes nothing.
void ComboListView::ShowRowWithRowsAfter(int row, int after) {
    const int rows = model() != nullptr ? model()->rowCount() : 0;
    if (row < 0 || row >= rows) return;
    // The layout and the scroll bar's range as the rows stand now, not as
    // they stood before the last change of the lines.
    doItemsLayout();
    updateGeometries();
    // The lower limits of 1 keep the division valid, and count at least one row as shown even when
    // the viewport is smaller than a row.
    const int rowHeight = std::max(1, sizeHintForRow(0));
    const int shown = std::max(1, viewport()->height() / rowHeight);
    QScrollBar* bar = verticalScrollBar();
    // Scrolling by rows: the bar's value is the top row.
    int top = bar->value();
    // With 30 rows shown from top 0, row 20 and 15 after it, last is 35 and the new top is 35 - 30
    // + 1 = 6, which shows rows 6 to 35. Near the end, last stops at the final row.
    const int last = std::min(row + after, rows - 1);
    if (last >= top + shown) top = last - shown + 1;
    // The selected row wins over the rows after it. If only 10 rows fit, the step above gives top
    // 26 for row 20, and this brings it back to 20.
    if (row < top) top = row;
    bar->setValue(top);
}

// Builds the window once, for use by any number of Browse calls. The file name question is kept in
// a member that SaveList calls, so the dialog behind it can be replaced. The trainer kind is only
// a start value until Browse sets the real one.
TNoSuchCOMBO::TNoSuchCOMBO(QWidget* owner, Messages& messages, std::string resources)
    : QDialog(owner, kBrowserFlags),
      askFileName([this](const QString& folder, const QString& name) {
          return AskInSaveDialog(this, folder, name);
      }),
      messages_(messages),
      resources_(std::move(resources)),
      kind_(PersonKind::kTrainer),
      model_(new ComboListModel(this)),
      list_(new ComboListView(this)) {
    NameControl(*this, "NoSuchCOMBO");
    setFixedSize(kWidth, kHeight);
    setFont(ConsoleFont(13));
    CreateBand();

    NameControl(*list_, "ComboList", "Horse list");
    list_->setModel(model_);
    // Rows of one height, as many whole ones as the room below the band holds.
    list_->setGeometry(0, kBandHeight + kSummaryHeight, kWidth,
                       WholeRowsHeight(*list_, kHeight - kBandHeight - kSummaryHeight, kRowHeight));
    list_->setFont(ConsoleFontForRows(kRowHeight, true));
    // A line's 60 characters, kRowHeight high.
    model_->SetRowSize(
        QSize(QFontMetrics(list_->font()).horizontalAdvance(QString(60, u'M')) + 8, kRowHeight));
    list_->setUniformItemSizes(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // ShowRowWithRowsAfter reads and sets the scroll bar in rows; scrolling by pixels would make
    // its sums wrong.
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    SetWidgetColours(*list_, {{QPalette::Base, kInactiveCaptionText}, {QPalette::Text, kYellow}},
                     ColourGroups::kEnabled);
    list_->onKey = [this](QKeyEvent& event) { return ListKey(event); };
    list_->onPress = [this](QMouseEvent& event) { return ListPress(event); };
    // Has to follow setModel, which gives the list a new selection model; a connection made
    // earlier would be to the old one. This is the way a row chosen by key or mouse reaches the
    // browser, with -1 for none.
    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (browser_ != nullptr)
                    browser_->SelectRow(current.isValid() ? current.row() : -1);
            });
}

void TNoSuchCOMBO::CreateBand() {
    const QFont big = ConsoleFont(19, true);
    humanLabel_ = new QLabel(this);
    NameControl(*humanLabel_, "HumanLabel");
    humanLabel_->setGeometry(12, 8, 300, 26);
    humanLabel_->setFont(big);
    humanName_ = new QLabel(this);
    NameControl(*humanName_, "HumanName");
    humanName_->setGeometry(12, 40, 300, 26);
    humanName_->setFont(big);

    auto* radio = new QGroupBox("Sort", this);
    NameControl(*radio, "RadioSort");
    radio->setGeometry(320, 2, 260, 70);
    auto* grid = new QGridLayout(radio);
    grid->setContentsMargins(8, 2, 8, 4);
    grid->setVerticalSpacing(0);
    sortItems_ = new QButtonGroup(this);
    // The position in this table becomes the button's id, which SortBy casts to a ComboOrder. The
    // order must therefore match that enumeration.
    const char* items[][2] = {{"RadioSortHorse", "Horse"},
                              {"RadioSortHuman", "Human"},
                              {"RadioSortTrack", "Track"},
                              {"RadioSortDate", "Date"}};
    for (int i = 0; i < 4; ++i) {
        auto* item = new QRadioButton(items[i][1], radio);
        NameControl(*item, items[i][0]);
        sortItems_->addButton(item, i);
        // Fills column by column: Horse above Human on the left, Track above Date on the right.
        grid->addWidget(item, i % 2, i / 2);
        if (i == 1) humanItem_ = item;
    }
    // A click on the item already checked sorts again.
    connect(sortItems_, &QButtonGroup::idClicked, this, [this](int item) { SortBy(item); });

    auto button = [this](const char* name, const char* caption, int top) {
        auto* b = new QPushButton(caption, this);
        NameControl(*b, name);
        b->setGeometry(600, top, 110, 28);
        // Without this, Qt would let Enter press one of the buttons in a dialog, where Enter is
        // meant to take the selected line.
        b->setAutoDefault(false);
        return b;
    };
    connect(button("SaveButton", "Save List", 6), &QPushButton::clicked, this,
            [this] { SaveList(); });
    connect(button("CheckAllButton", "RESET", 40), &QPushButton::clicked, this,
            [this] { ResetFilters(); });

    int column = 0;
    int row = 0;
    for (const FilterBox& filter : kFilters) {
        auto* box = new QCheckBox(filter.caption, this);
        NameControl(*box, filter.name);
        // Eight boxes to a row: the ninth, LONG, is back at x = 12 with y = 78 + 26 = 104. The
        // second row ends at 128, just inside the band's 131 pixels.
        box->setGeometry(12 + column * 98, 78 + row * 26, 96, 24);
        const ComboFilter which = filter.filter;
        // The toggled signal also comes when code changes a box, not just the user. Browse and
        // ResetFilters therefore block signals while they clear the boxes.
        connect(box, &QCheckBox::toggled, this,
                [this, which](bool checked) { Filter(which, checked); });
        boxes_[static_cast<size_t>(which)] = box;
        if (which == ComboFilter::kHuman) humanCheckBox_ = box;
        if (++column == 8) {
            column = 0;
            ++row;
        }
    }

    summary_ = new QLabel(this);
    NameControl(*summary_, "SummaryLabel");
    summary_->setGeometry(12, kBandHeight + 2, kWidth - 24, kSummaryLineHeight);
    summary_->setFont(ConsoleFont(12, true));
    record_ = new QLabel(this);
    NameControl(*record_, "RecordLabel");
    record_->setGeometry(12, kBandHeight + 2 + kSummaryLineHeight, kWidth - 24, kSummaryLineHeight);
    record_->setFont(ConsoleFont(12, true));
}

// Returns true if the user took a line, by Enter or a mouse press in the list, and false if the
// dialog was left by Escape or closed. The browser must stay alive until then. The captions name
// the two people, since the same dialog serves more than one kind of person.
bool TNoSuchCOMBO::Browse(ComboBrowser& browser, const ComboCaptions& captions) {
    browser_ = &browser;
    setWindowTitle(PaneText(captions.title));
    humanLabel_->setText(PaneText(captions.humanLabel));
    humanName_->setText(PaneText(captions.humanName));
    personName_ = captions.humanName;
    humanItem_->setText(PaneText(captions.otherKind));
    humanCheckBox_->setText(PaneText(captions.otherKind));
    kind_ = captions.kind;
    // A newly filled browser has no filter set; neither have the boxes.
    for (QCheckBox* box : boxes_) {
        // Otherwise each box that was still checked from the last use would call Filter and redraw
        // the lines of the new browser.
        const QSignalBlocker quiet(box);
        box->setChecked(false);
    }
    ShowLines();
    list_->setFocus(Qt::OtherFocusReason);
    const bool confirmed = exec() == QDialog::Accepted;
    // The window outlives the call but the caller's browser may not, so both the model and the
    // dialog let go of it. Later events then find a null browser and do nothing.
    model_->Show(nullptr);
    browser_ = nullptr;
    return confirmed;
}

void TNoSuchCOMBO::ShowLines() {
    // Qt clears the list's current row on a model reset without sending currentRowChanged. The
    // browser thus keeps its selected row, which is set again below.
    model_->Show(browser_);
    ShowSummary();
    if (browser_ == nullptr || browser_->selectedRow() < 0) return;
    list_->setCurrentIndex(model_->index(browser_->selectedRow()));
    // Making a row current scrolls only far enough to show that row; this brings the lines after
    // it into view as well.
    ScrollToSelected();
}

void TNoSuchCOMBO::ScrollToSelected() {
    if (browser_ != nullptr) list_->ShowRowWithRowsAfter(browser_->selectedRow(), kLinesAfter);
}

void TNoSuchCOMBO::SortBy(int item) {
    if (browser_ == nullptr || browser_->empty()) return;
    list_->setFocus(Qt::OtherFocusReason);
    browser_->Choose(static_cast<ComboOrder>(item));
    ShowLines();
}

// The first line follows the filters, as it sums up the listed lines, and the second gives the
// person's record. Being called from ShowLines keeps both in step with the list.
void TNoSuchCOMBO::ShowSummary() {
    if (browser_ == nullptr) {
        summary_->clear();
        record_->clear();
        return;
    }
    summary_->setText(PaneText(ListedSummaryText(browser_->listedSummary())));
    record_->setText(PaneText(RecordSummaryText(kind_, browser_->recordSummary())));
}

void TNoSuchCOMBO::Filter(ComboFilter filter, bool checked) {
    if (browser_ == nullptr) return;
    browser_->SetFilter(filter, checked);
    ShowLines();
    // Enter and the arrows go on working on the list.
    list_->setFocus(Qt::OtherFocusReason);
}

void TNoSuchCOMBO::ResetFilters() {
    for (QCheckBox* box : boxes_) {
        const QSignalBlocker quiet(box);
        box->setChecked(false);
    }
    if (browser_ == nullptr) return;
    // One call clears the filters together, so the lines are shown once and not again for each
    // box.
    browser_->ResetFilters();
    ShowLines();
    list_->setFocus(Qt::OtherFocusReason);
}

// Settles the real target, refuses what is not a regular file, asks at most one question and only
// then writes. The list goes first and the records second, and any refusal or cancelling leaves
// the files as they were.
void TNoSuchCOMBO::SaveList() {
    if (browser_ == nullptr) return;
    const std::optional<QString> chosen =
        askFileName(QString::fromLocal8Bit(resources_), SuggestedFileName(personName_));
    list_->setFocus(Qt::OtherFocusReason);
    if (!chosen || chosen->isEmpty()) return;
    auto native = [](const QString& path) {
        return QDir::toNativeSeparators(path).toLocal8Bit().toStdString();
    };
    const QFileInfo file(*chosen);
    const std::string shown = native(*chosen);
    // A link is written through to its real target, which the user is shown
    // first; the written file itself is never a link.
    QString target = *chosen;
    std::string question;
    if (file.isSymLink()) {
        target =
            file.canonicalFilePath().isEmpty() ? file.symLinkTarget() : file.canonicalFilePath();
        question = "\"" + shown + "\" is a link to \"" + native(target) + "\"";
    }
    const QFileInfo real(target);
    const std::string realShown = native(target);
    if (real.isDir()) {
        messages_.Error("\"" + realShown + "\" is a folder; the list was not saved.");
        return;
    }
    // Something that exists but is neither a folder nor a file, such as a device or a pipe, must
    // not be written over.
    if (real.exists() && !real.isFile()) {
        messages_.Error("\"" + realShown + "\" is not a regular file; the list was not saved.");
        return;
    }
    // The records of the two summary lines go beside the list.
    const QString records =
        QString::fromStdString(ComboRecordsFileName(chosen->toLocal8Bit().toStdString()));
    const std::string shownRecords = native(records);
    // The question is built in two parts. If a.csv links to an existing b.csv it reads: "a.csv" is
    // a link to "b.csv", which exists already. Replace it? Without a link, only the existing file
    // is named.
    if (real.exists()) {
        question += question.empty() ? "\"" + shown + "\" exists already. Replace it?"
                                     : ", which exists already. Replace it?";
    } else if (!question.empty()) {
        question += ". Save the list there?";
    } else if (QFileInfo::exists(records)) {
        question = "\"" + shownRecords + "\" exists already. Replace it?";
    }
    if (!question.empty() && !messages_.Ask(question)) return;
    // An empty answer means success; anything else is the reason, which goes into the message.
    const std::string failed = SafeListFiles().Write(target.toLocal8Bit().toStdString(),
                                                     ComboListCsv(browser_->lines(), kind_));
    if (!failed.empty()) {
        messages_.Error("The list could not be saved to \"" + realShown + "\": " + failed);
        return;
    }
    // Reached only once the list is saved. A failure here does not undo that, so its message says
    // that the list itself was saved.
    const std::string recordsFailed =
        SafeListFiles().Write(records.toLocal8Bit().toStdString(),
                              ComboRecordsCsv(kind_, browser_->filters(), browser_->listedSummary(),
                                              browser_->recordSummary()));
    if (!recordsFailed.empty())
        messages_.Error("The list was saved; its records could not be saved to \"" + shownRecords +
                        "\": " + recordsFailed);
}

// Returns true for a key dealt with here and false for the others, such as the arrows, which are
// left to the list. Backspace counts as dealt with even when there are no lines to change.
bool TNoSuchCOMBO::ListKey(QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            accept();
            return true;
        case Qt::Key_Escape:
            reject();
            return true;
        case Qt::Key_Backspace:
            if (browser_ != nullptr && !browser_->empty()) {
                browser_->Backspace();
                ShowLines();
            }
            return true;
        default:
            return false;
    }
}

// A press of any mouse button takes the selected line and closes the dialog. A left press first
// makes the row under it current, which passes it to the browser before accept. A press below the
// last line, or with another button, takes the line selected before.
bool TNoSuchCOMBO::ListPress(QMouseEvent& event) {
    if (event.button() == Qt::LeftButton) {
        const QModelIndex at = list_->indexAt(event.position().toPoint());
        if (at.isValid()) list_->setCurrentIndex(at);
    }
    accept();
    return true;
}

void TNoSuchCOMBO::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The list has its size now.
    ScrollToSelected();
    const QWidget* main = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    if (main == nullptr) return;
    const QRect around = main->frameGeometry();
    // Centred across the main window and 24 pixels below its top. With that window at left 100 and
    // 1200 wide, a frame of 808 goes to 100 + 392 / 2 = 296.
    move(around.left() + (around.width() - frameGeometry().width()) / 2, around.top() + 24);
}

}  // namespace racelens::workstation
