/*
 * Turns pixels into rows and columns and back with integer arithmetic that rounds down, and keeps
 * the top line in range. The margin above the first row counts only while the top line is 0, so
 * RowTop and RowAt undo each other only when given the same top.
 */
#include "core/pane_scroll.h"

#include <algorithm>

namespace racelens::workstation {

namespace {

// Rounds down for a negative a as well, where / would round towards zero: -1 over 16 gives -1, not
// 0. b must be positive.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

int TopOffset(const PaneGeometry& geometry, size_t top) {
    return top == 0 ? geometry.margin : 0;
}

}  // namespace

int RowsInView(const PaneGeometry& geometry) {
    if (geometry.rowHeight <= 0) return 1;
    return std::max(1, (geometry.viewHeight - 2 * geometry.margin) / geometry.rowHeight);
}

size_t LastTop(size_t lines, int rowsInView) {
    const size_t rows = static_cast<size_t>(std::max(rowsInView, 1));
    return lines > rows ? lines - rows : 0;
}

size_t ClampedTop(int64_t top, size_t lines, int rowsInView) {
    // Tested before the cast, which would turn a negative top into a huge one.
    if (top <= 0) return 0;
    return std::min(static_cast<size_t>(top), LastTop(lines, rowsInView));
}

int RowTop(const PaneGeometry& geometry, size_t top, int rows) {
    return TopOffset(geometry, top) + rows * geometry.rowHeight;
}

int RowAt(const PaneGeometry& geometry, size_t top, int y) {
    if (geometry.rowHeight <= 0) return 0;
    return static_cast<int>(FloorDiv(y - TopOffset(geometry, top), geometry.rowHeight));
}

int CellLeft(const PaneGeometry& geometry, size_t column) {
    return static_cast<int>(
        FloorDiv(int64_t{geometry.margin} * 64 + static_cast<int64_t>(column) * geometry.advance,
                 64));
}

size_t BoundaryAt(const PaneGeometry& geometry, int x) {
    if (geometry.advance <= 0) return 0;
    // With margin 2 and advance 765, x = 9 gives 448, then (896 + 765) / 1530 = 1; x = 7 gives 0.
    const int64_t from = (int64_t{x} - geometry.margin) * 64;
    // To the nearest boundary, half a cell either way.
    const int64_t boundary = FloorDiv(2 * from + geometry.advance, 2 * geometry.advance);
    return static_cast<size_t>(std::max<int64_t>(boundary, 0));
}

}  // namespace racelens::workstation
