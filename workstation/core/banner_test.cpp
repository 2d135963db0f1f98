/*
 * Checks the finished banner line by line, against positions and box characters written out here
 * anew rather than taken from banner.cpp. The first test walks the blank lines and both boxes, the
 * second looks for the marks and their meanings in the symbol notice, and the third covers the
 * date line, which the first leaves out. Line numbers and columns count from 1, while vector
 * indexes and substr offsets count from 0.
 */
#include "core/banner.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace racelens::workstation {
namespace {

std::string Spaces(size_t n) {
    return std::string(n, ' ');
}

bool AllSpaces(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos;
}

// Code page 437 double box lines.
const char kTopLeft = '\xC9', kTopRight = '\xBB', kBottomLeft = '\xC8', kBottomRight = '\xBC';
const char kDouble = '\xCD', kSide = '\xBA', kSingle = '\xC4';
// The 60 characters inside and a side at either end.
const size_t kBoxWidth = 62;

TEST(BannerTest, BoxesStandAtTheirColumnsAndBlankLinesAreBlank) {
    const std::vector<std::string> lines = StartupBanner("Mon 16-Mar-2020");
    ASSERT_EQ(lines.size(), kBannerLines);
    auto line = [&](size_t n) { return lines[n - 1]; };  // lines count from 1

    for (size_t n : {1, 2, 11, 12, 20, 21, 22, 24})
        EXPECT_EQ(line(n), Spaces(80)) << n;

    struct Box {
        const char* what;
        size_t first, last;  // lines
        size_t column;       // of the left side, from 1
        size_t lineWidth;
        std::vector<size_t> rules;  // lines of single lines across the box
    };
    const Box boxes[] = {
        {"symbol notice", 3, 10, 9, 79, {5, 8}},
        {"contact notice", 13, 19, 10, 80, {}},
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.what);
        for (size_t n = b.first; n <= b.last; ++n) {
            // The lambda returns a copy, and binding it to a const reference keeps that copy alive
            // for the loop body.
            const std::string& text = line(n);
            // ASSERT rather than EXPECT: the substr calls below throw when they start past the end
            // of a short line.
            ASSERT_EQ(text.size(), b.lineWidth) << n;
            EXPECT_TRUE(AllSpaces(text.substr(0, b.column - 1))) << n;
            EXPECT_TRUE(AllSpaces(text.substr(b.column - 1 + kBoxWidth))) << n;
            const std::string box = text.substr(b.column - 1, kBoxWidth);
            const std::string inside = box.substr(1, kBoxWidth - 2);
            if (n == b.first || n == b.last) {
                EXPECT_EQ(box.front(), n == b.first ? kTopLeft : kBottomLeft) << n;
                EXPECT_EQ(box.back(), n == b.first ? kTopRight : kBottomRight) << n;
                EXPECT_EQ(inside, std::string(kBoxWidth - 2, kDouble)) << n;
                continue;
            }
            EXPECT_EQ(box.front(), kSide) << n;
            EXPECT_EQ(box.back(), kSide) << n;
            // Between the sides: a rule of single lines with two spaces at
            // either end, or text that keeps off the sides.
            if (std::count(b.rules.begin(), b.rules.end(), n) != 0) {
                // 62 less two sides and four spaces leaves 56 single lines.
                EXPECT_EQ(inside, "  " + std::string(kBoxWidth - 6, kSingle) + "  ") << n;
            } else {
                EXPECT_FALSE(AllSpaces(inside)) << n;
                EXPECT_EQ(inside.substr(0, 2), "  ") << n;
                EXPECT_EQ(inside.back(), ' ') << n;
                // Box characters lie outside this range, so a stray one inside the text fails
                // here.
                EXPECT_TRUE(std::all_of(inside.begin(), inside.end(), [](char c) {
                    return c >= ' ' && c <= '~';
                })) << n;
            }
        }
    }
}

TEST(BannerTest, TheSymbolNoticeExplainsTheGraphsMarks) {
    // The figure graph marks sloppy or muddy dirt with "." and artificial
    // dirt with "'": the notice tells which is which.
    const std::vector<std::string> lines = StartupBanner("Mon 16-Mar-2020");
    std::string notice;
    for (size_t n = 4; n <= 9; ++n)
        notice += lines[n - 1] + "\n";
    const size_t period = notice.find("\".\"");
    const size_t apostrophe = notice.find("\"'\"");
    ASSERT_NE(period, std::string::npos);
    ASSERT_NE(apostrophe, std::string::npos);
    // Searching from the mark onward makes sure that the meaning stands after its mark.
    EXPECT_NE(notice.find("sloppy", period), std::string::npos);
    EXPECT_NE(notice.find("artificial", apostrophe), std::string::npos);
}

TEST(BannerTest, TheNewestDateStandsAtColumn40) {
    for (const std::string date : {"Mon 16-Mar-2020", "Wed 28-Nov-1973"}) {
        const std::string line = StartupBanner(date)[22];
        ASSERT_EQ(line.size(), 79u) << date;
        EXPECT_EQ(line.substr(20, 19), "updated through :  ") << date;
        EXPECT_EQ(line.substr(39, 15), date);
        // The date fills offsets 39 to 53, so from 54 on there is padding.
        EXPECT_TRUE(AllSpaces(line.substr(0, 20) + line.substr(54))) << date;
    }
}

}  // namespace
}  // namespace racelens::workstation
