/*
 * Prints small screens on a recording device and compares the recorded steps, so that the order of
 * fonts, page breaks and rows is checked along with their positions. PageSteps gives the steps one
 * page should leave, and Joined puts pages together with the steps around them. PageSteps passes
 * its rows through PrintedRow just as the printing does, so the characters themselves are pinned
 * only where a step is compared with a written-out text.
 */
#include "core/screen_print.h"

#include <gtest/gtest.h>

#include <vector>

#include "testing/recording_print_device.h"

namespace racelens::workstation {
namespace {

using testing::RecordingDevice;

// Rows 1 to 25 end up 80 characters long and the later ones empty, so a print of this screen meets
// both padded and empty rows.
TextScreen ScreenWithRows() {
    TextScreen screen;
    screen.Empty();
    screen.Clear();
    screen.SetPrintTitle("TRIPLE-STRIKE");
    // The four leading bytes are expected to print as "----", which the one-page test checks.
    screen.WriteAt(1, 1, "\xDA\xC4\xC4\xBF row one");
    screen.WriteAt(25, 1, "row 25");
    return screen;
}

// The steps of one page: the title, then the body lines first to last at
// the given tops, line height apart.
std::vector<std::string> PageSteps(const TextScreen& screen, int first, int last, int64_t top,
                                   int64_t lineHeight) {
    std::vector<std::string> steps = {"title font", "525,75 " + screen.printTitle(), "body font"};
    // The first row of each page stands at top whatever its number: with first 49 and top 340, row
    // 49 is at 340 and row 50 one line height lower.
    for (int r = first; r <= last; ++r)
        steps.push_back("0," + std::to_string(top + (r - first) * lineHeight) + " " +
                        PrintedRow(screen.Row(r)));
    return steps;
}

std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(ScreenPrintTest, SixtyRowsOnOnePage) {
    const TextScreen screen = ScreenWithRows();
    RecordingDevice device;
    EXPECT_EQ(PrintScreen(screen, device), std::nullopt);
    // 6600 dots at 64 a page: lines 90 dots apart from 336 on.
    EXPECT_EQ(device.steps, Joined({{"begin"}, PageSteps(screen, 1, 60, 336, 90), {"end"}}));
    // Four steps come before the first row (begin, title font, title, body font), so row r is step
    // r + 3: row 25 is step 28 at 336 + 24 * 90 = 2496, and row 60 is step 63 at 5646.
    EXPECT_EQ(device.steps[4], "0,336 ---- row one" + std::string(68, ' '));
    EXPECT_EQ(device.steps[28], "0,2496 row 25" + std::string(74, ' '));
    EXPECT_EQ(device.steps[63], "0,5646 ");
}

TEST(ScreenPrintTest, FortyEightAPageBreaksAfterRow48) {
    const TextScreen screen = ScreenWithRows();
    RecordingDevice device;
    EXPECT_EQ(PrintScreen(screen, device, 48), std::nullopt);
    // The break comes from the count, not from the page's end: row 49 would have ended at 340 + 49
    // * 121 = 6269, within 6600. The blank rows 49 to 60 are therefore still printed.
    EXPECT_EQ(device.steps, Joined({{"begin"},
                                    PageSteps(screen, 1, 48, 340, 121),
                                    {"new page"},
                                    PageSteps(screen, 49, 60, 340, 121),
                                    {"end"}}));
}

TEST(ScreenPrintTest, LinesAreTheFontsOwnSpacingApart) {
    // 12-point type spaced 113 dots: from 336 on, rows 1 to 55 fit 6600 dots.
    struct Case {
        const char* what;
        // Held by reference, so the screens must be declared before the cases and outlive them.
        const TextScreen& screen;
        std::vector<std::string> steps;
    };
    const TextScreen screen = ScreenWithRows();
    TextScreen late = ScreenWithRows();
    // SetRow is needed here, as row 58 is empty and WriteAt cannot lengthen a row. Its text also
    // keeps the blank rows 56 and 57, which now open the second page.
    late.SetRow(58, "row 58");
    const Case cases[] = {
        {"blank rows past the end are left off", screen,
         Joined({{"begin"}, PageSteps(screen, 1, 55, 336, 113), {"end"}})},
        {"a row with text past the end goes on a new page", late,
         Joined({{"begin"},
                 PageSteps(late, 1, 55, 336, 113),
                 {"new page"},
                 PageSteps(late, 56, 60, 336, 113),
                 {"end"}})},
    };
    for (const Case& c : cases) {
        RecordingDevice device;
        device.lineSpacing = 113;
        EXPECT_EQ(PrintScreen(c.screen, device), std::nullopt) << c.what;
        EXPECT_EQ(device.steps, c.steps) << c.what;
    }

    // Spacing tighter than the page rule's keeps the rule's.
    RecordingDevice tight;
    // The larger of 80 and the rule's 90 is taken, so all 60 rows stay where they were.
    tight.lineSpacing = 80;
    EXPECT_EQ(PrintScreen(screen, tight), std::nullopt);
    EXPECT_EQ(tight.steps, Joined({{"begin"}, PageSteps(screen, 1, 60, 336, 90), {"end"}}));
}

TEST(ScreenPrintTest, AnEmptyTitleStillHasItsPlace) {
    TextScreen screen;
    RecordingDevice device;
    EXPECT_EQ(PrintScreen(screen, device), std::nullopt);
    EXPECT_EQ(device.steps[2], "525,75 ");
}

TEST(ScreenPrintTest, FailuresNameThePrinter) {
    struct Case {
        const char* what;
        bool failBegin;
        // Pages count from 1, so 0 lets every page through.
        int failOnPage;
        bool failEnd;
        const char* message;
        const char* lastStep;
    };
    const Case cases[] = {
        {"no document", true, 0, false,
         "The screen was not printed: the printer \"Office\" could not start the document.",
         "begin"},
        {"no second page", false, 2, false,
         "The screen was not printed: the printer \"Office\" could not add page 2.", "abort"},
        {"the document refused", false, 0, true,
         "The screen was not printed: the printer \"Office\" could not take the document.", "end"},
    };
    const TextScreen screen = ScreenWithRows();
    for (const Case& c : cases) {
        RecordingDevice device;
        device.failBegin = c.failBegin;
        device.failOnPage = c.failOnPage;
        device.failEnd = c.failEnd;
        // At 48 rows a page the screen needs a second page, without which the page failure could
        // not happen.
        EXPECT_EQ(PrintScreen(screen, device, 48), c.message) << c.what;
        // Only a failure between begin and end leads to an abort; a refused begin or end is itself
        // the last step.
        EXPECT_EQ(device.steps.back(), c.lastStep) << c.what;
    }
}

}  // namespace
}  // namespace racelens::workstation
