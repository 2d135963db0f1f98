#include "session.h"

#include <filesystem>
#include <sstream>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "console_text.h"
#include "horses.h"
#include "io_error.h"
#include "quickie_test_database.h"
#include "sample.h"
#include "temp_folder.h"
#include "writer.h"

namespace racelens::quickie {
namespace {

const std::string kPrompt = "        Horse:  ";

// The text printed after each prompt, up to the next one.
std::vector<std::string> Answers(const std::string& input) {
    racelens::testing::TempFolder folder;
    dbwriter::WriteDatabase(folder.path(), testing::SmallDatabase());
    std::ostringstream out;
    ConsoleText console(out, ConsoleEncoding::kCp437);
    Session session(console, [] { return static_cast<uint16_t>(testing::LastRaceDay() + 6); });
    std::istringstream in(input);
    session.Run(folder.path(), in);
    const std::string text = out.str();
    std::vector<std::string> answers;
    for (size_t at = text.find(kPrompt); at != std::string::npos;) {
        const size_t start = at + kPrompt.size();
        at = text.find(kPrompt, start);
        answers.push_back(text.substr(start, at == std::string::npos ? at : at - start));
    }
    return answers;
}

// What a lookup prints when it finds nothing: the empty line after it and
// the two before the next prompt.
const std::string kNothing = "\n\n\n";

TEST(SessionLines, ALineThatIsNoNamePrintsNothing) {
    struct Case {
        const char* what;
        std::string line;
    };
    const Case cases[] = {
        {"one space", " "},
        {"24 spaces", std::string(24, ' ')},
        {"24 characters 127", std::string(24, '\x7F')},
        {"31 characters 127", std::string(31, '\x7F')},
    };
    for (const Case& c : cases) {
        // After a lookup that read a horse's record, so that a stale record would show.
        const std::vector<std::string> answers = Answers("RED ROVER\n" + c.line + "\n");
        ASSERT_EQ(answers.size(), 3u) << c.what;
        EXPECT_NE(answers[0].find("RED ROVER"), std::string::npos) << c.what;
        EXPECT_EQ(answers[1], kNothing) << c.what;
    }
}

TEST(SessionLines, TheCarriageReturnsThatEndALineAreNoPartOfTheName) {
    for (const char* end : {"\n", "\r\n", "\r\r\n"}) {
        const std::vector<std::string> answers = Answers(std::string("RED ROVER") + end + "\n");
        ASSERT_EQ(answers.size(), 2u) << end;
        EXPECT_NE(answers[0].find("RED ROVER"), std::string::npos) << answers[0];
    }
}

// A list of names looked up with the large files loaded ahead, on other
// threads while the blocks before are printed, prints what the same names
// print typed one by one, where each lookup reads only the blocks it needs.
class SessionLists : public ::testing::Test {
  protected:
    void SetUp() override {
        sample::SampleOptions options;
        options.horses = 20000;
        options.races = 15000;  // a chart file of a few 2 MB chunks
        options.lastDay = testing::LastRaceDay();
        dbwriter::WriteDatabase(folder_.path(), sample::GenerateSample(options).db);
        Horses horses;
        horses.OpenHorseFiles(folder_.path());
        const int64_t total = int64_t{horses.n1()} + horses.n2();
        for (int64_t i = 0; i < 600; ++i) {
            Record32 record;
            horses.ReadHorseRecord(1 + (i * 7919) % total, record);
            names_.push_back(HorseName(record));
        }
    }
    // The output, and the message of the failure that ended the run.
    std::pair<std::string, std::string> Run(const std::string& input, bool fromTerminal) {
        std::ostringstream out;
        ConsoleText console(out, ConsoleEncoding::kCp437);
        Session session(console, [] { return static_cast<uint16_t>(testing::LastRaceDay() + 6); });
        std::istringstream in(input);
        std::string failure;
        try {
            session.Run(folder_.path(), in, fromTerminal);
        } catch (const IoError& e) {
            failure = e.what();
        }
        return {out.str(), failure};
    }
    std::string Lines(size_t first, size_t count, const char* end = "\n") const {
        std::string text;
        for (size_t i = first; i < first + count; ++i)
            text += names_[i] + end;
        return text;
    }

    racelens::testing::TempFolder folder_;
    std::vector<std::string> names_;
};

TEST_F(SessionLists, AListPrintsWhatTypedNamesPrint) {
    struct Case {
        const char* what;
        std::string input;
    };
    const Case cases[] = {
        {"names to the end of input", Lines(0, 600) + "NOBODY AT ALL\n"},
        {"an empty line ends the list", Lines(0, 300) + "\n" + Lines(300, 300)},
        {"an empty line after the first names at hand", Lines(0, 590) + "\n" + Lines(0, 10)},
        {"the last name without its line end", Lines(0, 400) + names_[400]},
        {"lines ended by carriage returns", Lines(0, 500, "\r\n")},
        {"lower case and a leading space", "gallant fox\n " + Lines(0, 500)},
    };
    for (const Case& c : cases) {
        const auto typed = Run(c.input, true);
        EXPECT_GT(typed.first.size(), 200u * 200u) << c.what;
        EXPECT_EQ(Run(c.input, false), typed) << c.what;
    }
}

// A chart file cut short fails a lookup part of the way down the list: the
// blocks before it are printed, and the run ends with the same failure.
TEST_F(SessionLists, AFailureEndsTheListWhereTypedNamesEndIt) {
    std::filesystem::resize_file(
        folder_.path() + "CHART.IDX",
        std::filesystem::file_size(folder_.path() + "CHART.IDX") / 1000 * 999);
    const std::string input = Lines(0, 600);
    const auto typed = Run(input, true);
    ASSERT_NE(typed.second, "");
    EXPECT_GT(typed.first.size(), 20000u);  // some blocks first
    EXPECT_EQ(Run(input, false), typed);
}

}  // namespace
}  // namespace racelens::quickie
