/*
 * Prints fields from a test database to a device that records its calls as lines of text, then
 * compares the record with what show horse puts on the screen. The suite writes the database once
 * into a temporary folder and the tests share it, so no test may change it. PagesOf turns the
 * recorded steps back into pages; ScreenLinesOf draws the same horse through PastPerformances and
 * gives the rows expected of it.
 */
#include "core/field_print.h"

#include <gtest/gtest.h>

#include "core/past_performances.h"
#include "core/print_layout.h"
#include "core/racing_database.h"
#include "temp_folder.h"
#include "testing/recording_print_device.h"
#include "testing/test_database.h"
#include "writer.h"

namespace racelens::workstation {
namespace {

using testing::Day;
using testing::FieldName;
using testing::RecordingDevice;

const uint16_t kToday = Day(2020, 3, 20);
constexpr int kField = 14;

// Never chooses a horse, so ShowHorse has to get by with the name it was given.
class NoPicker : public HorseNamePicker {
  public:
    std::optional<std::string> ChooseHorse(int64_t) override { return std::nullopt; }
};

// The document a recording device kept, page by page: the title and the
// body lines of each.
struct PrintedPage {
    std::string title;
    std::vector<std::string> lines;
};
std::vector<PrintedPage> PagesOf(const RecordingDevice& device) {
    std::vector<PrintedPage> pages;
    for (size_t i = 0; i < device.steps.size(); ++i) {
        const std::string& step = device.steps[i];
        if (step == "title font") {
            // The step after "title font" is the title behind its position; the prefix "525,75 "
            // is cut off.
            pages.push_back({device.steps[i + 1].substr(std::string("525,75 ").size()), {}});
            i += 2;  // the title and the body font
        } else if (!pages.empty() && step.rfind("0,", 0) == 0) {
            // Only the first space, which ends the position, is cut away; blanks that open the row
            // itself stay, as the comparison with the screen needs.
            pages.back().lines.push_back(step.substr(step.find(' ') + 1));
        }
    }
    return pages;
}

class FieldPrintTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder_ = new racelens::testing::TempFolder;
        dbwriter::WriteDatabase(folder_->path(), testing::FieldDatabase());
        database_ = new RacingDatabase;
        StartDatabase(*database_, folder_->path(), kToday);
    }
    static void TearDownTestSuite() {
        // Closed before the folder object goes, since the database's files lie in that folder.
        database_->Close();
        delete database_;
        delete folder_;
    }

    // The race of day and number at Aqueduct: its chart key and winner's record.
    static FieldRace RaceOf(uint16_t day, uint16_t number) {
        // Position 1 in the key asks for the winner; PrintField steps back from it to the header.
        const ChartKey key = MakeChartKey(day, 2, number, 1);
        Record32 starter;
        const int32_t record = database_->charts.FindRace(key, 0, starter);
        // EXPECT rather than ASSERT: a failed ASSERT returns without a value, which does not
        // compile in a function with a result.
        EXPECT_GT(record, 0);
        return {key, record};
    }

    // The rows a printed page holds for a horse: what show horse puts on
    // the screen, as the printer's font shows it.
    static std::vector<std::string> ScreenLinesOf(const std::string& name) {
        TextScreen screen;
        // The lists and the current horse are local, so each call starts from the same fresh state
        // and leaves nothing for the next.
        RaceList races;
        CurrentHorse current;
        HistoryList history;
        NoPicker picker;
        PastPerformances({*database_, screen, races, current, history, picker}).ShowHorse({name});
        std::vector<std::string> lines;
        for (int r = kFirstPrintedRow; r <= kLastPrintedRow; ++r)
            lines.push_back(PrintedRow(screen.Row(r)));
        return lines;
    }

    static racelens::testing::TempFolder* folder_;
    static RacingDatabase* database_;
};

racelens::testing::TempFolder* FieldPrintTest::folder_ = nullptr;
RacingDatabase* FieldPrintTest::database_ = nullptr;

TEST_F(FieldPrintTest, EveryStarterGetsItsOwnPageInChartOrder) {
    RecordingDevice device;
    std::vector<std::pair<int, int>> progress;
    const FieldPrintOutcome outcome =
        PrintField(*database_, RaceOf(Day(2020, 3, 16), 2), device, [&](int done, int total) {
            progress.emplace_back(done, total);
            return true;
        });
    EXPECT_EQ(outcome.end, FieldPrintEnd::kPrinted);
    EXPECT_EQ(outcome.pages, kField);
    EXPECT_EQ(outcome.message,
              "The field of 16Mar20- 2Aqu went to the printer \"Office\": 14 pages.");

    const std::vector<PrintedPage> pages = PagesOf(device);
    ASSERT_EQ(pages.size(), size_t{kField});
    for (int place = 1; place <= kField; ++place) {
        const PrintedPage& page = pages[static_cast<size_t>(place - 1)];
        EXPECT_EQ(page.title, "16Mar20- 2Aqu " + FieldName(place)) << place;
        EXPECT_EQ(page.lines, ScreenLinesOf(FieldName(place))) << place;
    }
    EXPECT_EQ(device.steps.front(), "begin");
    EXPECT_EQ(device.steps.back(), "end");
    // The first page comes with the document, so 14 pages need 13 page breaks.
    EXPECT_EQ(std::count(device.steps.begin(), device.steps.end(), "new page"), kField - 1);
    ASSERT_EQ(progress.size(), size_t{kField});
    EXPECT_EQ(progress.front(), std::make_pair(1, kField));
    EXPECT_EQ(progress.back(), std::make_pair(kField, kField));
}

TEST_F(FieldPrintTest, ACancelAfterPageThreeGivesTheDocumentUp) {
    RecordingDevice device;
    // The callback gives false at done = 3, after that page was laid, so three pages are counted
    // although the job is aborted.
    const FieldPrintOutcome outcome = PrintField(*database_, RaceOf(Day(2020, 3, 16), 2), device,
                                                 [](int done, int) { return done < 3; });
    EXPECT_EQ(outcome.end, FieldPrintEnd::kCancelled);
    EXPECT_EQ(outcome.pages, 3);
    EXPECT_EQ(outcome.message,
              "Printing the field of 16Mar20- 2Aqu was cancelled after page 3 of 14: nothing of "
              "it was printed.");
    EXPECT_EQ(PagesOf(device).size(), 3u);
    EXPECT_EQ(device.steps.back(), "abort");
    EXPECT_EQ(std::count(device.steps.begin(), device.steps.end(), "end"), 0);
}

TEST_F(FieldPrintTest, AStarterWithoutAHorseGetsAPageThatSaysSo) {
    RecordingDevice device;
    // The empty callback lets the job run without questions. The missing horse is the second of
    // three starters, so the third page shows that the job goes on.
    const FieldPrintOutcome outcome =
        PrintField(*database_, RaceOf(Day(2020, 3, 9), 4), device, {});
    EXPECT_EQ(outcome.end, FieldPrintEnd::kPrinted);
    const std::vector<PrintedPage> pages = PagesOf(device);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].title, "09Mar20- 4Aqu FIELD A");
    EXPECT_EQ(pages[1].title, "09Mar20- 4Aqu horse number 25");
    EXPECT_EQ(pages[1].lines[0], std::string(80, ' '));
    // Rows are padded to 80 columns; the message fills the first 72. It stands in row 2, below the
    // two blank lines.
    EXPECT_EQ(pages[1].lines[2].substr(0, 72),
              "  Starter 2 of 09Mar20- 4Aqu: horse number 25 is not in the horse files.");
    // The name cut to 20 characters, so that the title fits a page.
    EXPECT_EQ(pages[2].title, "09Mar20- 4Aqu LATE HORSE FROM ABER");
    EXPECT_EQ(pages[2].lines, ScreenLinesOf("LATE HORSE FROM ABERDEEN"));
}

TEST_F(FieldPrintTest, APrinterThatFailsEndsTheJobWithAMessage) {
    struct Case {
        const char* what;
        bool failBegin;
        int failOnPage;
        bool failEnd;
        int pages;
        const char* lastStep;
        const char* message;
    };
    // One row per point at which the device can refuse; failOnPage 0 means no page fails. A
    // refused begin is not followed by an abort, a refused page is, and a refused end keeps the
    // count of 14 laid pages though the job failed.
    const Case cases[] = {
        {"no document", true, 0, false, 0, "begin",
         "The field of 16Mar20- 2Aqu was not printed: the printer \"Office\" could not start the "
         "document."},
        {"no fifth page", false, 5, false, 4, "abort",
         "The field of 16Mar20- 2Aqu was not printed: the printer \"Office\" could not add page "
         "5."},
        {"not taken", false, 0, true, 14, "end",
         "The field of 16Mar20- 2Aqu was not printed: the printer \"Office\" could not take the "
         "document."},
    };
    for (const Case& c : cases) {
        RecordingDevice device;
        device.failBegin = c.failBegin;
        device.failOnPage = c.failOnPage;
        device.failEnd = c.failEnd;
        const FieldPrintOutcome outcome =
            PrintField(*database_, RaceOf(Day(2020, 3, 16), 2), device, {});
        EXPECT_EQ(outcome.end, FieldPrintEnd::kFailed) << c.what;
        EXPECT_EQ(outcome.pages, c.pages) << c.what;
        EXPECT_EQ(outcome.message, c.message) << c.what;
        EXPECT_EQ(device.steps.back(), c.lastStep) << c.what;
    }
}

}  // namespace
}  // namespace racelens::workstation
