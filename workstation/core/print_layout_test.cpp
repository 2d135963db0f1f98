/*
 * Checks the arithmetic that fits text rows onto a printed page, and the character replacement
 * done before a row is printed. Each table row is an input with the exact result expected, and its
 * text is added to the failure message, so a broken rule names itself. The expectations don't stop
 * the loop, so one run reports every failing row.
 */
#include "core/print_layout.h"

#include <gtest/gtest.h>

namespace racelens::workstation {
namespace {

// For a = 32, b = 40 and n = 70, n does not fit b but fits twice b. Half of 70 is 35, rounded up
// to the multiple 36, which lies between a and b and is the result.
TEST(PrintLayoutTest, LinesPerPageRule) {
    struct Case {
        const char* what;
        int a, b, n;
        int lines;
    };
    const Case cases[] = {
        {"both at 48: 48 a page, a second page for rows 49 to 60", 48, 48, 60, 48},
        {"both at 64: everything on one page", 64, 64, 60, 64},
        {"above 64 counts as 64", 100, 90, 60, 64},
        {"below 32 counts as 32, half of n rounded up", 10, 20, 60, 32},
        {"rounded down to a multiple of 4", 50, 51, 40, 48},
        {"b smaller than a: a becomes b", 60, 40, 70, 40},
        {"b holds n: n rounded up to 4", 40, 64, 61, 64},
        {"b holds n exactly", 40, 64, 60, 60},
        {"half of n between a and b", 32, 40, 70, 36},
        {"half of n above b: lowered to b", 32, 44, 88, 44},
        {"half of n below a: raised to a", 48, 56, 60, 48},
        {"n beyond twice b: a", 32, 36, 100, 32},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinesPerPage(c.a, c.b, c.n), c.lines) << c.what;
}

TEST(PrintLayoutTest, TheScreenFitsOnePage) {
    EXPECT_GE(ScreenLinesPerPage(), kLastPrintedRow - kFirstPrintedRow + 1);
    EXPECT_EQ(ScreenLinesPerPage() % 4, 0);
}

// In these rows quarterStep is a quarter of lineHeight rounded down: 121 gives 30 and 90 gives 22.
TEST(PrintLayoutTest, PageGeometry) {
    struct Case {
        const char* what;
        int64_t pageHeight;
        int lines;
        PageGeometry expected;
    };
    const Case cases[] = {
        {"11 inches at 48 a page", 6600, 48, {121, 30, 340}},
        {"11 inches at 64 a page", 6600, 64, {90, 22, 336}},
        {"11 inches at 32 a page", 6600, 32, {181, 45, 347}},
        {"A4 at 64 a page", 7016, 64, {96, 24, 337}},
        // A 16-bit height would have wrapped to 4464 and given 61.
        {"a page taller than 16 bits count", 70000, 64, {965, 241, 445}},
    };
    for (const Case& c : cases) {
        const PageGeometry g = GeometryOf(c.pageHeight, c.lines);
        EXPECT_EQ(g.lineHeight, c.expected.lineHeight) << c.what;
        EXPECT_EQ(g.quarterStep, c.expected.quarterStep) << c.what;
        EXPECT_EQ(g.firstLineY, c.expected.firstLineY) << c.what;
    }
}

TEST(PrintLayoutTest, BoxCharactersPrintAsHyphens) {
    struct Case {
        const char* what;
        std::string row;
        std::string printed;
    };
    // The literal with 127 is split before the "b", because b is a hexadecimal digit and would
    // otherwise be read as part of the \x7F escape.
    const Case cases[] = {
        {"double box corners and sides", "\xC9\xCD\xBB \xBA x \xBA \xC8\xCD\xBC", "--- - x - ---"},
        {"single lines and crossings", "\xDA\xC4\xC2\xB3\xC5\xD9", "------"},
        {"what the printer shows stays", "12Dec26- 1Tam +|~.' AZaz09",
         "12Dec26- 1Tam +|~.' AZaz09"},
        {"127 is no box character",
         "a\x7F"
         "b",
         "a\x7F"
         "b"},
        {"an empty row", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrintedRow(c.row), c.printed) << c.what;
}

}  // namespace
}  // namespace racelens::workstation
