/*
 * Fills a read-only text pane once, in the constructor, from the lines of GuideLines, then fixes
 * the dialog to a size measured from that text. A showing builds nothing anew: it centres the
 * window over its parent and returns the pane to its first line, so one object serves repeated
 * showings.
 */
#include "views/screen_guide_form.h"

#include <cmath>

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringList>
#include <QTextBlock>

#include "core/glass.h"
#include "core/screen_guide.h"
#include "ui/control_name.h"
#include "ui/fonts.h"
#include "ui/glass_pane.h"

namespace racelens::workstation {

namespace {

constexpr int kColumns = 80;
constexpr int kRowsShown = 30;
constexpr int kCellHeight = 16;
constexpr int kCellWidth = 8;

}  // namespace

TScreenGuideForm::TScreenGuideForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      text_(new QPlainTextEdit(this)) {
    NameControl(*this, "ScreenGuideForm");
    setWindowTitle("Keys and marks");
    setAccessibleName("Keys and marks");

    NameControl(*text_, "GuideText");
    text_->setAccessibleName("Keys and marks of the screens");
    text_->setReadOnly(true);
    // Without wrapping, each guide line stays one row, which the row height measured below relies
    // on.
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setFont(ScreenFont(kCellHeight, kCellWidth));
    SetPaneColours(*text_, kPastPerformanceColours);
    QStringList lines;
    for (const std::string& line : GuideLines())
        lines << PaneText(line);
    text_->setPlainText(lines.join(u'\n'));

    // Room for a screen's 80 columns beside the scroll bar, and 30 whole
    // lines as the pane lays them out, with the margin above them only:
    // below the 30th line the 31st would show its top.
    const QFontMetrics metrics(text_->font());
    // Both edges together, so the sums below add it once.
    const int frame = 2 * text_->frameWidth();
    const int margin = static_cast<int>(std::ceil(text_->document()->documentMargin()));
    const int width = metrics.horizontalAdvance(QString(kColumns, u'M')) + frame + 2 * margin +
                      text_->verticalScrollBar()->sizeHint().width();
    // Measured from the laid-out text, so font and text must be set first. With a row of 16, a
    // margin of 4 and a frame of 2, the height is 2 + 4 + 16 * 30 = 486.
    const QTextBlock first = text_->document()->firstBlock();
    const int row = static_cast<int>(
        std::ceil(text_->document()->documentLayout()->blockBoundingRect(first).height()));
    const int height = frame + margin + row * kRowsShown;
    text_->setGeometry(0, 0, width, height);
    setFixedSize(width, height);
}

void TScreenGuideForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (const QWidget* owner = parentWidget()) {
        // The frame's rectangle includes the title bar, and move places the frame's corner, so the
        // two agree.
        QRect place = frameGeometry();
        place.moveCenter(owner->frameGeometry().center());
        move(place.topLeft());
    }
    // The pane outlives a showing, so this undoes any scrolling left from the last one.
    text_->moveCursor(QTextCursor::Start);
    text_->setFocus(Qt::OtherFocusReason);
}

}  // namespace racelens::workstation
