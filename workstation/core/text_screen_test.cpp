#include "core/text_screen.h"

#include <climits>

#include <gtest/gtest.h>

namespace racelens::workstation {
namespace {

std::string Spaces(size_t n) {
    return std::string(n, ' ');
}

TEST(TextScreenTest, EmptyAndClearSetLengthsAndCursor) {
    TextScreen screen;
    screen.SetRow(0, "row zero");
    screen.SetRow(30, "row thirty");
    screen.Clear();
    EXPECT_EQ(screen.cursorRow(), 1);
    EXPECT_EQ(screen.cursorColumn(), 1);
    for (int r = 1; r <= 25; ++r)
        EXPECT_EQ(screen.Row(r), Spaces(80)) << "row " << r;
    // Clearing leaves the rows outside the page as they were.
    EXPECT_EQ(screen.Row(0), "row zero");
    EXPECT_EQ(screen.Row(30), "row thirty");

    screen.Empty();
    EXPECT_EQ(screen.cursorRow(), 0);
    EXPECT_EQ(screen.cursorColumn(), 0);
    for (int r = 0; r < TextScreen::kRows; ++r)
        EXPECT_EQ(screen.Row(r), "") << "row " << r;
}

TEST(TextScreenTest, WriteAtStaysInsideTheRow) {
    struct Case {
        int column;
        std::string text;
        std::string expected;  // row 3 afterwards
    };
    const Case cases[] = {
        // Only columns 75 to 80 take characters of a 10-character text.
        {75, "ABCDEFGHIJ", Spaces(74) + "ABCDEF"},
        {1, "XY", "XY" + Spaces(78)},
        {80, "Q", Spaces(79) + "Q"},
        {81, "Q", Spaces(80)},
        // Characters left of column 1 have no place; the rest still land.
        {0, "ABC", "BC" + Spaces(78)},
        {-5, "ABC", Spaces(80)},
        {10, "", Spaces(80)},
    };
    for (const Case& c : cases) {
        TextScreen screen;
        screen.Clear();
        screen.WriteAt(3, c.column, c.text);
        EXPECT_EQ(screen.Row(3), c.expected) << "column " << c.column;
        EXPECT_EQ(screen.Row(3).size(), 80u);
        EXPECT_EQ(screen.cursorRow(), 1);
        EXPECT_EQ(screen.cursorColumn(), 1);
    }
}

TEST(TextScreenTest, WriteLineMovesTheCursorEvenWhereNothingShows) {
    TextScreen screen;
    screen.Clear();
    screen.WriteLine("FIRST");
    screen.WriteLine("");
    screen.WriteLine("THIRD");
    EXPECT_EQ(screen.Row(1), "FIRST" + Spaces(75));
    EXPECT_EQ(screen.Row(2), Spaces(80));
    EXPECT_EQ(screen.Row(3), "THIRD" + Spaces(75));
    EXPECT_EQ(screen.cursorRow(), 4);
    EXPECT_EQ(screen.cursorColumn(), 1);

    // Row 26 has length 0 after emptying: the line changes nothing there.
    TextScreen emptied;
    emptied.Empty();
    emptied.Clear();
    for (int r = 1; r <= 25; ++r)
        emptied.WriteLine("LINE");
    emptied.WriteLine("LOST");
    EXPECT_EQ(emptied.Row(26), "");
    EXPECT_EQ(emptied.cursorRow(), 27);
}

TEST(TextScreenTest, RowsOutsideTheScreenAreNeverTouched) {
    TextScreen screen;
    screen.Clear();
    // Far more lines than rows: the cursor walks off the end, nothing breaks.
    for (int i = 0; i < 300; ++i)
        screen.WriteLine("X");
    EXPECT_EQ(screen.cursorRow(), 301);
    EXPECT_EQ(screen.Row(64), "");
    EXPECT_EQ(screen.Row(-1), "");
    EXPECT_EQ(screen.Row(25), "X" + Spaces(79));
    EXPECT_EQ(screen.Row(26), "");
}

TEST(TextScreenTest, WritesToRowsOutside0To63ChangeNothing) {
    // Every row holds a text of its own, so that a write that lands on any
    // row, or past the rows on the cursor or the title, shows.
    TextScreen screen;
    for (int r = 0; r < TextScreen::kRows; ++r)
        screen.SetRow(r, "row " + std::to_string(r) + Spaces(40));
    screen.SetPrintTitle("TITLE");
    const TextScreen before = screen;
    for (const int row : {-1, 64, 65, 99, -64, INT_MIN, INT_MAX}) {
        screen.WriteAt(row, 1, "OUTSIDE");
        screen.SetRow(row, "OUTSIDE");
        EXPECT_EQ(screen.Row(row), "") << row;
    }
    for (int r = 0; r < TextScreen::kRows; ++r)
        EXPECT_EQ(screen.Row(r), before.Row(r)) << "row " << r;
    EXPECT_EQ(screen.cursorRow(), before.cursorRow());
    EXPECT_EQ(screen.cursorColumn(), before.cursorColumn());
    EXPECT_EQ(screen.printTitle(), "TITLE");
}

TEST(TextScreenTest, RowsAndTitleKeepAtMost127Characters) {
    TextScreen screen;
    screen.SetRow(5, std::string(200, 'A'));
    EXPECT_EQ(screen.Row(5), std::string(127, 'A'));
    screen.WriteAt(5, 120, std::string(20, 'B'));
    EXPECT_EQ(screen.Row(5), std::string(119, 'A') + std::string(8, 'B'));
    screen.SetPrintTitle(std::string(130, 'T'));
    EXPECT_EQ(screen.printTitle(), std::string(127, 'T'));
}

}  // namespace
}  // namespace racelens::workstation
