/*
 * Keeps the terminal's lines, scrolls them by whole lines and paints those in view directly into
 * 32-bit pixels. The scroll bar's value is the index of the top line and the only record of the
 * scroll place, so UpdateScrollRange has to follow a change of lines, font or view height.
 * Painting, mouse hits and line rectangles all work from geometry_, which FontChanged and
 * UpdateScrollRange set. Selection ends carry line numbers, not indexes; an index is the number
 * less firstNumber(). Changes of the text are also told to accessibility clients, if there are
 * such.
 */
#include "ui/glass_pane.h"

#include <algorithm>
#include <array>

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QTextLayout>
#include <QtMath>

#include "core/pane_offsets.h"
#include "core/pane_text.h"
#include "ui/colours.h"
#include "ui/glass_accessible.h"

namespace racelens::workstation {

namespace {

std::vector<std::string> ShownRows(const TextScreen& screen) {
    std::vector<std::string> rows;
    // The screen's rows are counted from 1, so the last one is included.
    for (int r = 1; r <= TextScreen::kShownRows; ++r)
        rows.push_back(screen.Row(r));
    return rows;
}

bool Blank(uint8_t byte) {
    // Worked out once for all 256 bytes, as it is asked for each character painted. What counts is
    // the character shown, so a control character that shows as a space is blank too.
    static const std::array<bool, 256> blank = [] {
        std::array<bool, 256> b{};
        for (size_t i = 0; i < b.size(); ++i)
            b[i] = PaneCharacter(static_cast<uint8_t>(i)) == U' ';
        return b;
    }();
    return blank[byte];
}

}  // namespace

QColor QColorOf(const Rgb& rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

QString PaneText(const std::string& cp437) {
    return QString::fromStdString(PaneTextUtf8(cp437));
}

GlassPane::GlassPane(QWidget* parent) : QAbstractScrollArea(parent) {
    // The factory has to be registered before a client first asks for this pane's interface.
    InstallGlassAccessible();
    // Every pixel of the view is painted from the rows.
    viewport()->setAutoFillBackground(false);
    // Qt no longer clears the view before a paint, so PaintRows has to fill the whole frame or old
    // pixels would stay.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // This gives geometry_ and ascent_ their first values, which painting and hit testing need.
    FontChanged();
}

GlassPane::~GlassPane() = default;

void GlassPane::FontChanged() {
    // As a text layout sets out a line of the font: its height and baseline,
    // and the advance of a cell, which a stretched font has in fractions.
    QTextLayout layout(QStringLiteral("M\u2502g"), font());
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    // Rounded up, so that a fractional line height does not cut off the lowest pixels.
    geometry_.rowHeight = std::max(1, qCeil(line.height()));
    ascent_ = line.ascent();
    // The advance is kept in 64ths of a pixel: a cell 9.5 pixels wide gives 608. Rounding it to
    // whole pixels would let the error grow with each column.
    geometry_.advance =
        std::max<int64_t>(1, qRound64(QFontMetricsF(font()).horizontalAdvance(QLatin1Char('M')) * 64));
    // The characters were drawn in the old font; Atlas draws them again at the next paint.
    atlas_.reset();
    UpdateScrollRange();
    viewport()->update();
}

size_t GlassPane::top() const {
    return static_cast<size_t>(std::max(0, verticalScrollBar()->value()));
}

// The bar counts lines, not pixels. When the range shrinks, Qt moves the value back inside it, so
// top() stays within the new range.
void GlassPane::UpdateScrollRange() {
    geometry_.viewHeight = viewport()->height();
    const int rows = RowsInView(geometry_);
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, static_cast<int>(LastTop(lines_.size(), rows)));
    bar->setPageStep(rows);
    bar->setSingleStep(1);
}

// The position is an offset into the text as it was before the removal. Without a listening client
// no event is made.
void GlassPane::TellRemoved(size_t position, const QString& text) {
    if (!QAccessible::isActive() || text.isEmpty()) return;
    QAccessibleTextRemoveEvent event(this, static_cast<int>(position), text);
    QAccessible::updateAccessibility(&event);
}

void GlassPane::TellInserted(size_t position, const QString& text) {
    if (!QAccessible::isActive() || text.isEmpty()) return;
    QAccessibleTextInsertEvent event(this, static_cast<int>(position), text);
    QAccessible::updateAccessibility(&event);
}

void GlassPane::AppendLines(const std::vector<std::string>& lines) {
    const bool told = QAccessible::isActive();
    QString removed;
    // The lines about to go have to be read before the append drops them. With room for 100,000,
    // 99,990 held and 24 coming, 14 go, and removed holds their text with the line feeds.
    if (told && lines_.size() + lines.size() > lines_.capacity()) {
        const size_t going = std::min(lines_.size(), lines_.size() + lines.size() - lines_.capacity());
        removed = QString::fromStdString(
            TextBetween(lines_, 0, OffsetOfPosition(lines_, {lines_.firstNumber() + going, 0})));
    }
    for (const std::string& line : lines)
        lines_.Append(line);
    if (told) {
        TellRemoved(0, removed);
        // If more lines come than the pane can hold, only the last of them are still there to be
        // told of.
        const size_t count = std::min(lines.size(), lines_.size());
        const PanePosition from{lines_.endNumber() - count, 0};
        const size_t at = OffsetOfPosition(lines_, from);
        TellInserted(at, QString::fromStdString(TextBetween(lines_, at, CharacterCount(lines_))));
    }
    // The range comes first: until it has grown, maximum() is still the old last place and the new
    // lines would stay out of view.
    UpdateScrollRange();
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    viewport()->update();
}

void GlassPane::ReplaceLines(const std::vector<std::string>& lines) {
    // The old text is told before Clear and the new text after the appends, while each can be read
    // from lines_.
    if (QAccessible::isActive())
        TellRemoved(0, QString::fromStdString(TextBetween(lines_, 0, CharacterCount(lines_))));
    lines_.Clear();
    for (const std::string& line : lines)
        lines_.Append(line);
    // The old selection belonged to lines that are gone, so it is collapsed to the start of the
    // first new one.
    selection_ = {{lines_.firstNumber(), 0}, {lines_.firstNumber(), 0}};
    if (QAccessible::isActive())
        TellInserted(0, QString::fromStdString(TextBetween(lines_, 0, CharacterCount(lines_))));
    UpdateScrollRange();
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

QString GlassPane::LineText(int index) const {
    // The index is not checked here; it must be from 0 to lineCount() - 1.
    return QString::fromStdString(PaneTextUtf8(lines_.Line(static_cast<size_t>(index))));
}

QRect GlassPane::LineRect(int index) const {
    // Negative for a line above the view: index 5 with 8 at the top gives -3, which puts the
    // rectangle above the viewport.
    const int rows = index - static_cast<int>(top());
    const int length = static_cast<int>(lines_.Line(static_cast<size_t>(index)).size());
    const int left = CellLeft(geometry_, 0);
    // At least one pixel wide, so that an empty line still has a rectangle.
    return QRect(left, RowTop(geometry_, top(), rows),
                 std::max(1, CellLeft(geometry_, static_cast<size_t>(length)) - left),
                 geometry_.rowHeight);
}

void GlassPane::SetSelection(const PaneSelection& selection) {
    // The ends may come from outside, so each is first brought onto the lines held.
    selection_ = {HeldPosition(lines_, selection.anchor), HeldPosition(lines_, selection.focus)};
    viewport()->update();
}

QString GlassPane::SelectedText() const {
    // The qualifier is needed: the plain name would find this member, not the function of the
    // namespace.
    return QString::fromStdString(workstation::SelectedText(lines_, selection_));
}

void GlassPane::Copy() const {
    // With nothing selected the clipboard keeps what it has.
    if (!selection_.empty()) QGuiApplication::clipboard()->setText(SelectedText());
}

PanePosition GlassPane::PositionAt(const QPoint& point) const {
    if (lines_.empty()) return {lines_.endNumber(), 0};
    const int64_t index = static_cast<int64_t>(top()) + RowAt(geometry_, top(), point.y());
    // Signed arithmetic lets a place above the first line clamp to 0 instead of wrapping round.
    // With 24 lines held, a point at index 30 gives the last line, index 23.
    const int64_t held = std::clamp<int64_t>(index, 0, static_cast<int64_t>(lines_.size()) - 1);
    return HeldPosition(lines_, {lines_.firstNumber() + static_cast<uint64_t>(held),
                                 BoundaryAt(geometry_, point.x())});
}

void GlassPane::ScrollToLine(uint64_t number) {
    // Lines no longer held, or not yet there, leave the scroll place alone.
    if (number < lines_.firstNumber() || number >= lines_.endNumber()) return;
    const size_t index = static_cast<size_t>(number - lines_.firstNumber());
    const size_t rows = static_cast<size_t>(RowsInView(geometry_));
    QScrollBar* bar = verticalScrollBar();
    if (index < top())
        bar->setValue(static_cast<int>(index));
    else if (index >= top() + rows)
        bar->setValue(static_cast<int>(index - rows + 1));
}

PaneGeometry GlassPane::DeviceGeometry(qreal ratio) const {
    if (ratio == 1) return geometry_;
    // Each measure is scaled and rounded by itself, so a row is a whole number of screen pixels
    // high. At ratio 1.25 a row of 16 becomes 20, and an advance of 608 becomes 760.
    PaneGeometry device = geometry_;
    device.margin = qRound(geometry_.margin * ratio);
    device.rowHeight = std::max(1, qRound(geometry_.rowHeight * ratio));
    device.advance = std::max<int64_t>(1, qRound64(static_cast<qreal>(geometry_.advance) * ratio));
    device.viewHeight = qRound(geometry_.viewHeight * ratio);
    return device;
}

GlyphAtlas& GlassPane::Atlas(qreal ratio) {
    // The drawing serves until FontChanged drops it or the pane is painted at another ratio, as
    // after a move to a differently scaled screen.
    if (!atlas_ || atlasRatio_ != ratio) {
        atlas_ = std::make_unique<GlyphAtlas>(font(), DeviceGeometry(ratio), ascent_, ratio);
        atlasRatio_ = ratio;
    }
    return *atlas_;
}

// The frame must have four bytes to a pixel, as its memory is written as uint32_t, and its size is
// in screen pixels, not the pane's. paintEvent sees to both.
void GlassPane::PaintRows(QImage& frame, qreal ratio) {
    const PaneGeometry geometry = DeviceGeometry(ratio);
    const QPalette& colours = palette();
    const uint32_t background = colours.color(QPalette::Base).rgb();
    const uint32_t text = colours.color(QPalette::Text).rgb();
    const uint32_t marked = colours.color(QPalette::Highlight).rgb();
    const uint32_t markedText = colours.color(QPalette::HighlightedText).rgb();
    GlyphAtlas& atlas = Atlas(ratio);
    frame.fill(background);
    const int width = frame.width();
    const int height = frame.height();
    auto* bits = reinterpret_cast<uint32_t*>(frame.bits());
    // The step from one row of pixels to the next, in pixels. It can exceed the width, as the
    // frame may be a part of a wider window image.
    const qsizetype stride = frame.bytesPerLine() / static_cast<qsizetype>(sizeof(uint32_t));
    const size_t first = top();
    // Cell c ends at lefts[c + 1], so the table runs on past the last column. Lines have to stay
    // within it.
    std::array<int, PaneLines::kColumns + 2> lefts;
    for (size_t c = 0; c < lefts.size(); ++c)
        lefts[c] = CellLeft(geometry, c);
    // Most ink falls on the bare background: the text colour over it, for
    // each coverage, is worked out once.
    const std::array<uint32_t, 256>& overBackground = atlas.OverBackground(text, background);
    const int reach = GlyphAtlas::kPad;
    // Row after row and character after character, each character's ink
    // laid over what is there, as a text layout draws them.
    for (int row = 0;; ++row) {
        const int y0 = RowTop(geometry, first, row);
        const size_t index = first + static_cast<size_t>(row);
        if (y0 >= height || index >= lines_.size()) break;
        const std::string_view line = lines_.Line(index);
        const uint64_t number = lines_.firstNumber() + index;
        // The ink may reach kPad pixels outside its cell. Where the row with that margin lies in
        // the frame, pixels need no bounds check of their own in height.
        const bool rowInside = y0 - reach >= 0 && y0 + geometry.rowHeight + reach <= height;
        for (size_t c = 0; c < line.size(); ++c) {
            const int left = lefts[c];
            if (left >= width) break;
            const auto byte = static_cast<uint8_t>(line[c]);
            uint32_t colour = text;
            if (!selection_.empty() && selection_.Covers(number, c)) {
                colour = markedText;
                const int right = std::min(width, lefts[c + 1]);
                for (int y = std::max(0, y0); y < std::min(height, y0 + geometry.rowHeight); ++y)
                    std::fill(bits + y * stride + left, bits + y * stride + right, marked);
            }
            // Blank cells are skipped only after the highlight is filled in, so that selected
            // spaces show as marked.
            if (Blank(byte)) continue;
            const std::vector<Ink>& ink = atlas.InkOf(byte, c);
            // The quick way needs the cell and its margin wholly inside the frame, and the plain
            // text colour, the one overBackground was worked out for.
            if (rowInside && colour == text && left - reach >= 0 &&
                lefts[c + 1] + reach + 1 <= width) {
                uint32_t* origin = bits + y0 * stride + left;
                for (const Ink& i : ink) {
                    uint32_t& pixel = origin[i.dy * stride + i.dx];
                    // A pixel that is no longer bare background already has a neighbour's ink on
                    // it and has to be blended for real.
                    pixel = pixel == background ? overBackground[i.coverage]
                                                : BlendInk(pixel, colour, i.coverage);
                }
                continue;
            }
            // Marked characters and those near the frame's edges come this way, with each pixel
            // checked against the frame.
            for (const Ink& i : ink) {
                const int x = left + i.dx;
                const int y = y0 + i.dy;
                if (x < 0 || x >= width || y < 0 || y >= height) continue;
                uint32_t& pixel = bits[y * stride + x];
                pixel = BlendInk(pixel, colour, i.coverage);
            }
        }
    }
}

void GlassPane::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    // Painted straight into the window's image where the painter draws on
    // one as it is, the pane from its top-left corner on and nothing above
    // it: a page costs no copy then. Elsewhere through an image of its own.
    // Either way in the screen's own pixels, so that a scaled screen shows
    // the characters as sharp as text.
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine != nullptr ? engine->paintDevice() : nullptr;
    const QTransform place = painter.deviceTransform();
    // Only a shift and an equal, positive scale both ways can be painted directly, because
    // PaintRows knows a single ratio and draws upright.
    if (device != nullptr && device->devType() == QInternal::Image &&
        place.type() <= QTransform::TxScale && place.m11() == place.m22() && place.m11() > 0) {
        auto* image = static_cast<QImage*>(device);
        const qreal ratio = place.m11();
        const QPoint offset(qRound(place.dx()), qRound(place.dy()));
        const QSize size(qCeil(viewport()->width() * ratio), qCeil(viewport()->height() * ratio));
        const QRect area = QRect(offset, size) & image->rect();
        // The pane's top-left corner has to lie in the image, since PaintRows starts there. The
        // right and bottom may be cut off, as it stops at the frame's edges.
        if (!area.isEmpty() && area.topLeft() == offset &&
            (image->format() == QImage::Format_RGB32 ||
             image->format() == QImage::Format_ARGB32_Premultiplied)) {
            // The painter has to let go of the image before its pixels are written behind its
            // back.
            painter.end();
            // This wraps the window's own pixels without copying or owning them. An offset of (10,
            // 30) starts 30 image rows down and 40 bytes in.
            QImage frame(image->bits() + offset.y() * image->bytesPerLine() + offset.x() * 4,
                         area.width(), area.height(), image->bytesPerLine(), image->format());
            PaintRows(frame, ratio);
            return;
        }
    }
    const qreal ratio = viewport()->devicePixelRatioF();
    const QSize size(qCeil(viewport()->width() * ratio), qCeil(viewport()->height() * ratio));
    // The image is kept between paints and made anew only when its size changes.
    if (frame_.size() != size) frame_ = QImage(size, QImage::Format_RGB32);
    frame_.setDevicePixelRatio(1);
    PaintRows(frame_, ratio);
    // With the ratio set, drawImage puts the pixels one to one on the screen: 1200 of them at
    // ratio 1.5 cover 800 of the pane's width.
    frame_.setDevicePixelRatio(ratio);
    painter.drawImage(0, 0, frame_);
}

void GlassPane::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRange();
}

void GlassPane::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    // A new font changes the measures as well as the look. New colours need only a repaint, as
    // PaintRows reads the palette each time.
    if (event->type() == QEvent::FontChange) FontChanged();
    if (event->type() == QEvent::PaletteChange) viewport()->update();
}

void GlassPane::scrollContentsBy(int, int) {
    // Rows are painted from top() on, so a scroll repaints the view instead of moving its pixels.
    viewport()->update();
}

void GlassPane::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        Copy();
        event->accept();
        return;
    }
    // As a read-only text pane scrolls: Space a page on, Shift+Space a page
    // back, Home and End to the first and the newest lines; the arrows and
    // the page keys as every scrolled view.
    QScrollBar* bar = verticalScrollBar();
    // Qt marks keys of the number pad with a modifier; without taking it off, Home and End there
    // would not count as unmodified.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Space) {
        bar->triggerAction(modifiers & Qt::ShiftModifier ? QAbstractSlider::SliderPageStepSub
                                                         : QAbstractSlider::SliderPageStepAdd);
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Home || event->key() == Qt::Key_End) &&
        modifiers == Qt::NoModifier) {
        bar->triggerAction(event->key() == Qt::Key_Home ? QAbstractSlider::SliderToMinimum
                                                        : QAbstractSlider::SliderToMaximum);
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void GlassPane::mousePressEvent(QMouseEvent* event) {
    // Every button's press is the pane's, so that its release comes here too.
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    const PanePosition at = PositionAt(event->position().toPoint());
    // Shift and a press carry the selection on to the press.
    selection_ = {event->modifiers() & Qt::ShiftModifier ? selection_.anchor : at, at};
    selecting_ = true;
    viewport()->update();
}

void GlassPane::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    // A drag counts only if it began with a left press here and the button is still down.
    if (!selecting_ || !(event->buttons() & Qt::LeftButton)) return;
    selection_.focus = PositionAt(event->position().toPoint());
    // Dragging onto a line outside the view scrolls it in, so a selection can grow beyond one
    // page.
    ScrollToLine(selection_.focus.line);
    viewport()->update();
}

void GlassPane::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    selecting_ = false;
    // What is selected is at hand for a middle-button paste elsewhere, where
    // the system keeps such a selection.
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!selection_.empty() && clipboard->supportsSelection())
        clipboard->setText(SelectedText(), QClipboard::Selection);
}

void GlassPane::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton || lines_.empty()) return;
    // The word under the pointer: the characters up to the spaces around it.
    const PanePosition at = PositionAt(event->position().toPoint());
    const std::string_view line = lines_.Line(static_cast<size_t>(at.line - lines_.firstNumber()));
    // The column is a boundary between characters, and the search goes both ways from it. In "LAP
    // 12 OK", column 5 gives from 4 and to 6, which is "12". Between two spaces the selection
    // stays empty.
    size_t from = std::min(at.column, line.size());
    size_t to = from;
    while (from > 0 && !Blank(static_cast<uint8_t>(line[from - 1])))
        --from;
    while (to < line.size() && !Blank(static_cast<uint8_t>(line[to])))
        ++to;
    selection_ = {{at.line, from}, {at.line, to}};
    // Moving on with the button down carries the selection from the word's start to the pointer.
    selecting_ = true;
    viewport()->update();
}

void SetPaneColours(QWidget& pane, const PaneColours& colours) {
    // Base and Text are the roles PaintRows reads for the background and the characters; the
    // colours of the selection are not set here.
    SetWidgetColours(pane, {{QPalette::Base, QColorOf(colours.background)},
                            {QPalette::Text, QColorOf(colours.text)}});
}

void AppendScreen(GlassPane& pane, const TextScreen& screen) {
    pane.AppendLines(ShownRows(screen));
}

void ReplaceWithScreen(GlassPane& pane, const TextScreen& screen) {
    pane.ReplaceLines(ShownRows(screen));
}

}  // namespace racelens::workstation
