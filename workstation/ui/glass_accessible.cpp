/*
 * Answers Qt's accessibility queries about the text pane, treating its lines as one read-only text
 * addressed by integer offsets. A query turns its offset into a line number and column with
 * PositionOfOffset, or goes back with OffsetOfPosition, and reads the pane afresh. Nothing is
 * cached here, so an offset holds only until the pane's lines change. Selection and caret are the
 * pane's own, the caret being the selection's focus. GlassFactory makes the objects once
 * InstallGlassAccessible has registered it, which the pane's constructor sees to.
 */
#include "ui/glass_accessible.h"

#include <algorithm>

#include "core/pane_offsets.h"
#include "ui/glass_pane.h"

namespace racelens::workstation {

namespace {

// Qt's offsets are signed. A negative one is read as 0, because a plain cast would turn -1 into
// the largest size_t.
size_t Offset(int offset) {
    return static_cast<size_t>(std::max(offset, 0));
}

// GlassPane declares no Q_OBJECT, so the class name Qt passes does not name it and the object's
// C++ type decides instead. A null result leaves the object to Qt's other factories; an interface
// returned here becomes Qt's to delete.
QAccessibleInterface* GlassFactory(const QString&, QObject* object) {
    if (auto* pane = dynamic_cast<GlassPane*>(object)) return new GlassAccessible(pane);
    return nullptr;
}

}  // namespace

GlassAccessible::GlassAccessible(GlassPane* pane)
    : QAccessibleWidget(pane, QAccessible::EditableText) {}

GlassPane& GlassAccessible::pane() const {
    // The cast holds because the constructor takes nothing but a GlassPane.
    return *static_cast<GlassPane*>(widget());
}

QAccessible::State GlassAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    // The role is that of an edit field, so these flags have to say that the text can be selected
    // but not changed.
    state.readOnly = true;
    state.editable = false;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

QString GlassAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) return text(0, characterCount());
    return QAccessibleWidget::text(t);
}

void* GlassAccessible::interface_cast(QAccessible::InterfaceType t) {
    // The text interface is the second base class, so the cast has to adjust the pointer before it
    // becomes void*; a bare this would point at the wrong base.
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

void GlassAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    const PaneSelection& s = pane().selection();
    // The pane has one selection, index 0. For another index, or an empty selection, both offsets
    // stay at the 0 set above.
    if (selectionIndex != 0 || s.empty()) return;
    *startOffset = static_cast<int>(OffsetOfPosition(pane().lines(), s.start()));
    *endOffset = static_cast<int>(OffsetOfPosition(pane().lines(), s.end()));
}

int GlassAccessible::selectionCount() const {
    return pane().selection().empty() ? 0 : 1;
}

void GlassAccessible::addSelection(int startOffset, int endOffset) {
    // With a single selection to hold, adding one replaces what was there.
    setSelection(0, startOffset, endOffset);
}

void GlassAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex != 0) return;
    // Collapsing onto the focus drops the selection and leaves the caret where it was.
    const PanePosition caret = pane().selection().focus;
    pane().SetSelection({caret, caret});
}

void GlassAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) return;
    const PaneLines& lines = pane().lines();
    // The start becomes the anchor and the end the focus, so the caret ends up at endOffset.
    pane().SetSelection(
        {PositionOfOffset(lines, Offset(startOffset)), PositionOfOffset(lines, Offset(endOffset))});
}

int GlassAccessible::cursorPosition() const {
    return static_cast<int>(OffsetOfPosition(pane().lines(), pane().selection().focus));
}

void GlassAccessible::setCursorPosition(int position) {
    const PanePosition at = PositionOfOffset(pane().lines(), Offset(position));
    // Anchor and focus together make an empty selection: moving the caret drops what was selected.
    pane().SetSelection({at, at});
}

QString GlassAccessible::text(int startOffset, int endOffset) const {
    return QString::fromStdString(TextBetween(pane().lines(), Offset(startOffset), Offset(endOffset)));
}

int GlassAccessible::characterCount() const {
    return static_cast<int>(CharacterCount(pane().lines()));
}

int GlassAccessible::LineOfOffset(int offset) const {
    const PaneLines& lines = pane().lines();
    const PanePosition at = PositionOfOffset(lines, Offset(offset));
    return static_cast<int>(at.line - lines.firstNumber());
}

QString GlassAccessible::LineAt(int index, int* startOffset, int* endOffset) const {
    const PaneLines& lines = pane().lines();
    // The callers step one line back or on without checking, so -1 and size() do arrive here.
    // Offsets of -1 with an empty string say that there is no such line.
    if (index < 0 || static_cast<size_t>(index) >= lines.size()) {
        *startOffset = *endOffset = -1;
        return {};
    }
    // A line runs from its start to the next line's, its line feed with it.
    const uint64_t number = lines.firstNumber() + static_cast<uint64_t>(index);
    const size_t start = OffsetOfPosition(lines, {number, 0});
    const size_t end = std::min(start + lines.Line(static_cast<size_t>(index)).size() + 1,
                                CharacterCount(lines));
    *startOffset = static_cast<int>(start);
    *endOffset = static_cast<int>(end);
    return QString::fromStdString(TextBetween(lines, start, end));
}

QString GlassAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int* startOffset, int* endOffset) const {
    // Boundaries other than lines are left to Qt's default, which searches the text that text()
    // and characterCount() give.
    if (boundaryType != QAccessible::LineBoundary)
        return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset,
                                                          endOffset);
    return LineAt(LineOfOffset(offset) - 1, startOffset, endOffset);
}

QString GlassAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    if (boundaryType != QAccessible::LineBoundary)
        return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset,
                                                         endOffset);
    return LineAt(LineOfOffset(offset) + 1, startOffset, endOffset);
}

QString GlassAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                      int* startOffset, int* endOffset) const {
    if (boundaryType != QAccessible::LineBoundary)
        return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset,
                                                      endOffset);
    return LineAt(LineOfOffset(offset), startOffset, endOffset);
}

QRect GlassAccessible::characterRect(int offset) const {
    const PaneLines& lines = pane().lines();
    // An empty pane has no line for LineRect to measure.
    if (lines.empty()) return {};
    const PanePosition at = PositionOfOffset(lines, Offset(offset));
    const QRect line = pane().LineRect(static_cast<int>(at.line - lines.firstNumber()));
    const PaneGeometry& g = pane().geometry();
    const int left = CellLeft(g, at.column);
    // The width is the distance between two cell edges, since a cell's advance may have a fraction
    // and neighbouring cells may differ by a pixel.
    const QRect cell(left, line.top(), CellLeft(g, at.column + 1) - left, line.height());
    // LineRect works in viewport coordinates, while Qt expects screen coordinates here.
    return cell.translated(pane().viewport()->mapToGlobal(QPoint(0, 0)));
}

int GlassAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint inView = pane().viewport()->mapFromGlobal(point);
    // PositionAt moves every point onto some held line, so points outside the view have to be
    // turned away first.
    if (!pane().viewport()->rect().contains(inView)) return -1;
    return static_cast<int>(OffsetOfPosition(pane().lines(), pane().PositionAt(inView)));
}

// Only the line where the substring starts is brought into view; the end index is not used.
void GlassAccessible::scrollToSubstring(int startIndex, int) {
    pane().ScrollToLine(PositionOfOffset(pane().lines(), Offset(startIndex)).line);
}

QString GlassAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    // One font and one colour pair for the whole text.
    *startOffset = 0;
    *endOffset = characterCount();
    Q_UNUSED(offset);
    return {};
}

void InstallGlassAccessible() {
    // The static's initialiser runs once, however many panes are constructed.
    static const bool installed = [] {
        QAccessible::installFactory(GlassFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace racelens::workstation
