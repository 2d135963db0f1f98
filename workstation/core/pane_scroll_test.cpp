/*
 * Checks the pane's layout arithmetic against one geometry: rows that fit, the clamped top line,
 * pixel rows in both directions, and columns under a fractional advance.
 */
#include "core/pane_scroll.h"

#include <gtest/gtest.h>

namespace racelens::workstation {
namespace {

// The main window's pane: 411 pixels high, rows of 16, a margin of 2, cells
// 11.953125 pixels wide (765 64ths).
PaneGeometry Glass() {
    return PaneGeometry{2, 16, 765, 411};
}

TEST(PaneScrollTest, RowsInViewAreTheWholeRowsBetweenTheMargins) {
    struct Case {
        const char* what;
        int viewHeight;
        int rows;
    };
    // (411 - 4) / 16 is 25 with 7 pixels over; a height of 387 leaves 383, one short of 24 rows. A
    // height of 3 leaves nothing, and the minimum of one row applies.
    const Case cases[] = {
        {"the main window's pane", 411, 25},
        {"exactly 24 rows and the margins", 24 * 16 + 4, 24},
        {"a pixel short of 24 rows", 24 * 16 + 3, 23},
        {"no room at all still shows a row", 3, 1},
    };
    for (const Case& c : cases) {
        PaneGeometry g = Glass();
        g.viewHeight = c.viewHeight;
        EXPECT_EQ(RowsInView(g), c.rows) << c.what;
    }
}

TEST(PaneScrollTest, TopIsClampedToTheLines) {
    struct Case {
        const char* what;
        int64_t top;
        size_t lines;
        size_t clamped;
    };
    // With 25 rows the top stops at lines - 25: 72 lines stop at 47, 26 at 1, and 25 or fewer at
    // 0.
    const Case cases[] = {
        {"fewer lines than rows: no scrolling", 5, 24, 0},
        {"as many lines as rows", 1, 25, 0},
        {"one more line than rows", 7, 26, 1},
        {"two pages after the banner: the newest page and a line above it", 999, 72, 47},
        {"within the lines", 30, 72, 30},
        {"above the first line", -3, 72, 0},
        {"an empty pane", 4, 0, 0},
        {"the ring full", 200000, 100000, 99975},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClampedTop(c.top, c.lines, 25), c.clamped) << c.what;
    }
    EXPECT_EQ(LastTop(72, 25), 47u);
    EXPECT_EQ(LastTop(10, 25), 0u);
}

TEST(PaneScrollTest, RowsStandBelowTheMarginOnlyAtTheStart) {
    const PaneGeometry g = Glass();
    struct Case {
        const char* what;
        size_t top;
        int row;
        int y;
    };
    // The 2 pixels of margin drop out once top is above 0, so row 24 begins at 24 * 16 = 384.
    const Case cases[] = {
        {"the first line at the start", 0, 0, 2},
        {"the 24th row at the start", 0, 23, 2 + 23 * 16},
        {"the top row once scrolled", 47, 0, 0},
        {"the last whole row once scrolled", 47, 24, 384},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RowTop(g, c.top, c.row), c.y);
        EXPECT_EQ(RowAt(g, c.top, c.y), c.row);
        // The row's last pixel must still belong to it.
        EXPECT_EQ(RowAt(g, c.top, c.y + 15), c.row);
    }
    // 1 - 2 is -1, which must round down to row -1 and not to row 0.
    EXPECT_EQ(RowAt(g, 0, 1), -1);  // the margin above the first line
    EXPECT_EQ(RowAt(g, 0, 0), -1);
}

TEST(PaneScrollTest, CellsAndBoundariesFollowTheFractionalAdvance) {
    const PaneGeometry g = Glass();
    // Oracle: the left edge is the margin plus column times 11.953125, cut
    // down to the pixel.
    for (size_t column : {0u, 1u, 2u, 40u, 79u, 80u}) {
        // 765 / 64 has an exact binary form, so the product carries no rounding error that could
        // shift the cut; column 80 gives 958.25, hence 958.
        const int expected = static_cast<int>(2 + static_cast<double>(column) * 11.953125);
        EXPECT_EQ(CellLeft(g, column), expected) << "column " << column;
    }
    struct Case {
        const char* what;
        int x;
        size_t boundary;
    };
    // The first boundary lies at 2 and the second near 14, so the choice turns over near 8. The
    // result is not capped at 80 columns: x = 2000 gives 167.
    const Case cases[] = {
        {"left of the margin", -20, 0},
        {"in the first half of the first cell", 7, 0},
        {"in its second half", 9, 1},
        {"in the middle of column 10", 2 + 10 * 12 + 3, 10},
        {"past the 80th cell", 2000, 167},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoundaryAt(g, c.x), c.boundary) << c.what;
}

}  // namespace
}  // namespace racelens::workstation
