// Where the text pane's lines stand in its view, as a scrolled text pane
// lays them out: the lines from the top line on, one to a row; the first row
// below a margin while the pane is at its start, at the very top once it has
// scrolled; and no further down than puts the newest line on the last whole
// row. Columns are cells of a fixed advance, in 64ths of a pixel as fonts
// give it, so that a cell's left edge is the pixel a text layout puts it on.
#pragma once

#include <cstddef>
#include <cstdint>

namespace racelens::workstation {

struct PaneGeometry {
    int margin = 2;         // pixels around the lines
    int rowHeight = 16;     // pixels
    int64_t advance = 768;  // a cell's width in 64ths of a pixel
    int viewHeight = 0;     // pixels
};

// The whole rows that fit between the margins; at least one.
int RowsInView(const PaneGeometry& geometry);
// The top line that puts the newest line on the last whole row, or 0.
size_t LastTop(size_t lines, int rowsInView);
// top kept between the first line and LastTop.
size_t ClampedTop(int64_t top, size_t lines, int rowsInView);

// The pixel row at which the line rows below the top line begins.
int RowTop(const PaneGeometry& geometry, size_t top, int rows);
// How many rows below the top line the pixel row y falls; negative above it.
int RowAt(const PaneGeometry& geometry, size_t top, int y);

// The pixel column at which the cell of column (0 the first) begins.
int CellLeft(const PaneGeometry& geometry, size_t column);
// The boundary between cells nearest to pixel column x: 0 before the first
// cell, n after the nth; never negative.
size_t BoundaryAt(const PaneGeometry& geometry, int x);

}  // namespace racelens::workstation
