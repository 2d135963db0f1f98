/*
 * Covers three layers together: the conversion of pane bytes to text, selections by line and
 * column, and offsets into the lines joined as one text. The expected texts are UTF-8 while the
 * lines are code page 437, so columns count bytes of the stored line and not of the result.
 */
#include "core/pane_selection.h"

#include <gtest/gtest.h>

#include "core/pane_offsets.h"
#include "core/pane_text.h"

namespace racelens::workstation {
namespace {

// Three lines: a box's top in code page 437 line characters, accented
// letters, and a plain one.
PaneLines Held() {
    // The lengths are 6, 10 and 5 and the numbers 0 to 2; the columns and offsets in the tests
    // below rest on these.
    PaneLines lines;
    lines.Append("\xDA\xC4\xC4\xC2\xC4\xBF");  // ┌──┬─┐
    lines.Append("caf\x82 na\x8Bve");           // café naïve
    lines.Append("BRASS");
    return lines;
}

TEST(PaneTextTest, BytesReadAsTheCodePageSays) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string text;
    };
    // The explicit length of 7 carries the zero byte in, so that it is tested along with tab and
    // line feed.
    const Case cases[] = {
        {"box-drawing", "\xDA\xC4\xBF\xB3\xC0\xD9", "┌─┐│└┘"},
        {"double box", "\xC9\xCD\xBB\xBA\xC8\xBC", "╔═╗║╚╝"},
        {"accented letters", "\x82\x8A\x87\xA4", "éèçñ"},
        {"the house of an unknown person", "\x7F\x7F", "⌂⌂"},
        {"control characters read as spaces", std::string("a\0b\tc\nd", 7), "a b c d"},
        {"plain letters", "BRASS 12", "BRASS 12"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PaneTextUtf8(c.bytes), c.text) << c.what;
    EXPECT_EQ(PaneCharacter(0xC4), U'\u2500');
    EXPECT_EQ(PaneCharacter(0x0A), U' ');
}

TEST(PaneSelectionTest, TextOfASelection) {
    const PaneLines lines = Held();
    struct Case {
        const char* what;
        PanePosition anchor;
        PanePosition focus;
        std::string text;
    };
    // Columns past a line's text and lines past the newest are brought back to the end of the
    // text, so {2, 40} and {9, 0} both copy "SS".
    const Case cases[] = {
        {"nothing selected", {1, 2}, {1, 2}, ""},
        {"within a line", {1, 0}, {1, 4}, "café"},
        {"dragged backwards", {1, 4}, {1, 0}, "café"},
        {"box characters", {0, 1}, {0, 4}, "──┬"},
        {"across two lines", {0, 4}, {1, 3}, "─┐\ncaf"},
        {"across three lines", {0, 5}, {2, 2}, "┐\ncafé naïve\nBR"},
        {"from a line's end to the next line's start", {1, 10}, {2, 0}, "\n"},
        {"past a line's end: to its end", {2, 3}, {2, 40}, "SS"},
        {"past the newest line: to its end", {2, 3}, {9, 0}, "SS"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SelectedText(lines, {c.anchor, c.focus}), c.text) << c.what;
    }
}

TEST(PaneSelectionTest, CoversTheCharactersBetweenItsEnds) {
    // The anchor lies after the focus, so the range must be put in order: it runs from {0, 4} up
    // to {2, 3}.
    const PaneSelection s{{2, 3}, {0, 4}};
    struct Case {
        const char* what;
        uint64_t line;
        size_t column;
        bool covered;
    };
    const Case cases[] = {
        {"before the start", 0, 3, false}, {"at the start", 0, 4, true},
        {"a whole line between", 1, 79, true}, {"before the end", 2, 2, true},
        {"at the end", 2, 3, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s.Covers(c.line, c.column), c.covered) << c.what;
}

TEST(PaneSelectionTest, LinesThatWentAreLeftOut) {
    PaneLines lines(2);
    lines.Append("OLD");
    lines.Append("MIDDLE");
    lines.Append("NEW");  // OLD goes
    EXPECT_EQ(SelectedText(lines, {{0, 1}, {2, 2}}), "MIDDLE\nNE");
    EXPECT_EQ(HeldPosition(lines, {0, 1}), (PanePosition{1, 0}));
}

TEST(PaneOffsetsTest, TheLinesAsOneText) {
    const PaneLines lines = Held();
    // Oracle: the lines joined by hand.
    const std::string whole = "┌──┬─┐\ncafé naïve\nBRASS";
    EXPECT_EQ(CharacterCount(lines), 6u + 1 + 10 + 1 + 5);
    EXPECT_EQ(TextBetween(lines, 0, CharacterCount(lines)), whole);
    struct Case {
        const char* what;
        size_t offset;
        PanePosition position;
    };
    // The third line starts at 6 + 1 + 10 + 1 = 18, so offset 20 is its column 2.
    const Case cases[] = {
        {"the start", 0, {0, 0}},
        {"the end of the first line", 6, {0, 6}},
        {"the start of the second", 7, {1, 0}},
        {"inside the third", 20, {2, 2}},
        {"the end", 23, {2, 5}},
        {"past the end", 500, {2, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PositionOfOffset(lines, c.offset), c.position);
        // Offset 500 does not come back as it went in: its place is the end, 23.
        EXPECT_EQ(OffsetOfPosition(lines, c.position), std::min<size_t>(c.offset, 23));
    }
    // Four stored bytes, though the result takes five in UTF-8.
    EXPECT_EQ(TextBetween(lines, 7, 11), "café");
    EXPECT_EQ(TextBetween(lines, 11, 7), "");
    EXPECT_EQ(CharacterCount(PaneLines()), 0u);
}

TEST(PaneOffsetsTest, OffsetsCountFromTheOldestLineHeld) {
    PaneLines lines(2);
    for (const char* line : {"GONE", "AB", "CDE"})
        lines.Append(line);
    EXPECT_EQ(CharacterCount(lines), 6u);
    EXPECT_EQ(PositionOfOffset(lines, 3), (PanePosition{2, 0}));
    EXPECT_EQ(OffsetOfPosition(lines, {0, 2}), 0u);
}

}  // namespace
}  // namespace racelens::workstation
