#include "session.h"

#include <sstream>

#include <gtest/gtest.h>

#include "console_text.h"
#include "horses.h"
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

// A list of names looked up with the large files loaded ahead prints what
// the same names print typed one by one, where each lookup reads only the
// blocks it needs.
TEST(SessionLists, ALoadedAheadListPrintsWhatTypedNamesPrint) {
    racelens::testing::TempFolder folder;
    sample::SampleOptions options;
    options.horses = 20000;
    options.races = 15000;  // a chart file of a few 2 MB chunks
    options.lastDay = testing::LastRaceDay();
    dbwriter::WriteDatabase(folder.path(), sample::GenerateSample(options).db);
    std::string names;
    {
        Horses horses;
        horses.OpenHorseFiles(folder.path());
        const int64_t total = int64_t{horses.n1()} + horses.n2();
        for (int64_t i = 0; i < 600; ++i) {
            Record32 record;
            horses.ReadHorseRecord(1 + (i * 7919) % total, record);
            names += HorseName(record) + "\n";
        }
    }
    names += "NOBODY AT ALL\n";
    auto run = [&](bool fromTerminal) {
        std::ostringstream out;
        ConsoleText console(out, ConsoleEncoding::kCp437);
        Session session(console, [] { return static_cast<uint16_t>(testing::LastRaceDay() + 6); });
        std::istringstream in(names);
        session.Run(folder.path(), in, fromTerminal);
        return out.str();
    };
    const std::string typed = run(true);
    EXPECT_GT(typed.size(), 600u * 200u);
    EXPECT_EQ(run(false), typed);
}

}  // namespace
}  // namespace racelens::quickie
