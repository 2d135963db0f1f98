/*
 * Checks the ring by appending lines that carry their own number, so that a line read back shows
 * whether the right one was kept. Further tests cover the bytes and width of a line, and clearing.
 */
#include "core/pane_lines.h"

#include <string>

#include <gtest/gtest.h>

namespace racelens::workstation {
namespace {

std::string Numbered(uint64_t n) {
    return "LINE " + std::to_string(n);
}

TEST(PaneLinesTest, KeepsTheNewestLinesOnceTheRingIsFull) {
    struct Case {
        const char* what;
        size_t capacity;
        uint64_t appended;
    };
    // Capacity 10 with 45 lines leaves numbers 35 to 44; the pane's own ring with 2401 lines too
    // many starts at number 2401.
    const Case cases[] = {
        {"fewer than kept", 10, 8},
        {"exactly as many as kept", 10, 10},
        {"one more: the oldest goes", 10, 11},
        {"many more, the ring wrapped several times", 10, 45},
        {"the pane's own ring, not yet full", kPaneLinesKept, kPaneLinesKept - 1},
        {"the pane's own ring, full", kPaneLinesKept, kPaneLinesKept},
        {"the pane's own ring, wrapped", kPaneLinesKept, kPaneLinesKept + 2401},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PaneLines lines(c.capacity);
        size_t characters = 0;
        for (uint64_t n = 0; n < c.appended; ++n)
            lines.Append(Numbered(n));
        const uint64_t kept = std::min<uint64_t>(c.appended, c.capacity);
        const uint64_t first = c.appended - kept;
        // The total is summed afresh over the kept lines, to catch a running count that misses the
        // lines let go.
        for (uint64_t n = first; n < c.appended; ++n)
            characters += Numbered(n).size();
        EXPECT_EQ(lines.size(), kept);
        EXPECT_EQ(lines.firstNumber(), first);
        EXPECT_EQ(lines.endNumber(), c.appended);
        EXPECT_EQ(lines.Line(0), Numbered(first));
        EXPECT_EQ(lines.Line(lines.size() - 1), Numbered(c.appended - 1));
        EXPECT_EQ(lines.Line(lines.size() / 2), Numbered(first + kept / 2));
        EXPECT_EQ(lines.characters(), characters);
        EXPECT_EQ(lines.Line(lines.size()), "");  // past the newest
    }
}

TEST(PaneLinesTest, LinesKeepTheirBytesAndAreCutToThePaneWidth) {
    PaneLines lines;
    // These bytes must come back unchanged, as the ring stores code page 437 without converting
    // it.
    const std::string box = "\xDA\xC4\xC4\xBF \x82t\x82 \x7F\x7F";
    lines.Append(box);
    lines.Append(std::string(81, 'x'));
    // The explicit length carries the zero byte inside the text; a plain C string would end at
    // "a".
    lines.Append(std::string("a\0b", 3));
    lines.Append("");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines.Line(0), box);
    EXPECT_EQ(lines.Line(1), std::string(80, 'x'));
    EXPECT_EQ(lines.Line(2), std::string_view("a\0b", 3));
    EXPECT_EQ(lines.Line(3), "");
    // 11 + 80 + 3 = 94: the cut character and the empty line add nothing.
    EXPECT_EQ(lines.characters(), box.size() + 80 + 3);
}

TEST(PaneLinesTest, ClearingLetsEveryLineGoAndNumbersGoOn) {
    PaneLines lines(5);
    for (int n = 0; n < 7; ++n)
        lines.Append(Numbered(n));
    lines.Clear();
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(lines.characters(), 0u);
    lines.Append("CHART");
    EXPECT_EQ(lines.size(), 1u);
    // Seven lines took numbers 0 to 6, so the line after clearing is number 7.
    EXPECT_EQ(lines.firstNumber(), 7u);
    EXPECT_EQ(lines.Line(0), "CHART");
}

}  // namespace
}  // namespace racelens::workstation
