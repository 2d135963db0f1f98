/*
 * Checks that the pool gives back the same blocks, in the same order, as lookups done one after
 * the other on the test's own thread. The fixture opens one generated database, from which the
 * expected blocks are drawn without a pool; the same files are then prepared for loading ahead and
 * shared with a pool's threads. That preparation has to come before a pool is started on them. The
 * tests also cover a lookup that fails and a pool destroyed with lines still waiting.
 */
#include "lookup_pool.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console_text.h"
#include "horse_block.h"
#include "io_error.h"
#include "person_texts.h"
#include "persons.h"
#include "quickie_test_database.h"
#include "sample.h"
#include "temp_folder.h"
#include "writer.h"

namespace racelens::quickie {
namespace {

// A sample database whose files are being loaded ahead, as the pool wants
// them, and lines to look up: names of its horses and names of none.
class LookupPoolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sample::SampleOptions options;
        options.horses = 5000;
        options.races = 4000;
        options.lastDay = testing::LastRaceDay();
        dbwriter::WriteDatabase(folder_.path(), sample::GenerateSample(options).db);
        horses_.OpenHorseFiles(folder_.path());
        const int64_t total = int64_t{horses_.n1()} + horses_.n2();
        for (int64_t i = 0; i < 700; ++i) {
            Record32 record;
            // Record numbers start at 1, and stepping by 7919 spreads the picks over the file:
            // with a total of 5000, i = 1 reads record 2920. One line in ten, from i = 3 on, is a
            // made-up name instead.
            horses_.ReadHorseRecord(1 + (i * 7919) % total, record);
            lines_.push_back(i % 10 == 3 ? "NOBODY " + std::to_string(i) : HorseName(record));
        }
        charts_.OpenChartFiles(folder_.path());
        firstDay_ = ReadChartDateRange(charts_).first;
        trainers_.OpenTrainerFiles(folder_.path(), false);
        jockeys_.OpenJockeyFiles(folder_.path(), false);
    }
    // Not part of SetUp, so that a test can first draw its expected blocks, or close, cut and
    // reopen the chart file.
    void PrepareLoadAhead() {
        horses_.PrepareLoadAhead();
        charts_.PrepareLoadAhead();
        trainers_.PrepareLoadAhead();
        jockeys_.PrepareLoadAhead();
    }
    // The block of line as one lookup after the other draws it, on this
    // thread with its own person texts.
    std::string BlockOf(const std::string& line, ConsoleEncoding encoding) {
        PersonTexts persons(trainers_, jockeys_);
        FoundHorse found;
        FindHorseRaces(line, horses_, charts_, firstDay_, found);
        // Empty, like the block Take gives for a lookup that prints nothing.
        if (!found.shown) return {};
        std::string block;
        AppendFoundBlock(block, found, kToday, persons);
        std::string converted;
        AppendForConsole(converted, block, encoding);
        return converted;
    }
    const uint16_t kToday = static_cast<uint16_t>(testing::LastRaceDay() + 6);

    racelens::testing::TempFolder folder_;
    Horses horses_;
    Charts charts_;
    Trainers trainers_;
    Jockeys jockeys_;
    uint16_t firstDay_ = 0;
    std::vector<std::string> lines_;
};

TEST_F(LookupPoolTest, BlocksComeOutInTheOrderOfTheirLinesAsOneLookupAfterTheOtherDrawsThem) {
    std::vector<std::string> expected[2];
    const ConsoleEncoding encodings[] = {ConsoleEncoding::kCp437, ConsoleEncoding::kUtf8};
    for (int e = 0; e < 2; ++e)
        for (const std::string& line : lines_)
            expected[e].push_back(BlockOf(line, encodings[e]));
    PrepareLoadAhead();
    struct Case {
        const char* what;
        unsigned threads;
        size_t burst;  // lines added before each Take
        int encoding;
    };
    const Case cases[] = {
        {"no other thread", 0, 1, 0},
        {"three threads, one line at a time", 3, 1, 1},
        {"three threads, the pool kept full", 3, LookupPool::kCapacity, 0},
        {"five threads, bursts of 40", 5, 40, 1},
    };
    for (const Case& c : cases) {
        // Made before the pool and so destroyed after it: the pool's threads use these texts until
        // they are stopped.
        PersonTexts persons(trainers_, jockeys_);
        LookupPool pool(horses_, charts_, firstDay_, persons, encodings[c.encoding], c.threads);
        size_t added = 0;
        for (size_t taken = 0; taken < lines_.size(); ++taken) {
            // With bursts of 40 the first round adds 40 lines, the second only 24, since the line
            // last taken still counts towards the 64, and the third 1.
            for (size_t n = 0; n < c.burst && added < lines_.size() && !pool.full(); ++n)
                pool.Add(lines_[added++], kToday);
            pool.Start();
            ASSERT_EQ(std::string(pool.Take()), expected[c.encoding][taken])
                << c.what << ", line " << taken;
        }
    }
    // Shows that the comparison was not of empty blocks alone; the line at index 3 is "NOBODY 3".
    EXPECT_FALSE(expected[0][0].empty());
    EXPECT_TRUE(expected[0][3].empty());  // no such horse
}

// The chart file cut short: a lookup part of the way down fails. The blocks
// before it come out, and its failure comes at its own turn.
TEST_F(LookupPoolTest, ALookupsFailureIsThrownAtItsTurn) {
    charts_.CloseChartFiles();
    const std::string path = folder_.path() + "CHART.IDX";
    // The last forty records cut off.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 32 * 40);
    charts_.OpenChartFiles(folder_.path());
    size_t failing = 0;
    std::vector<std::string> expected;
    for (; failing < lines_.size(); ++failing) {
        try {
            expected.push_back(BlockOf(lines_[failing], ConsoleEncoding::kCp437));
        } catch (const IoError&) {
            break;
        }
    }
    // The failing line must have some blocks before it and be among the 64 added below, or its
    // turn would not come.
    ASSERT_GT(failing, 10u);
    ASSERT_LT(failing, LookupPool::kCapacity);
    PrepareLoadAhead();
    PersonTexts persons(trainers_, jockeys_);
    LookupPool pool(horses_, charts_, firstDay_, persons, ConsoleEncoding::kCp437, 3);
    for (size_t n = 0; n < LookupPool::kCapacity; ++n)
        pool.Add(lines_[n], kToday);
    pool.Start();
    for (size_t n = 0; n < failing; ++n)
        ASSERT_EQ(std::string(pool.Take()), expected[n]) << n;
    EXPECT_THROW(pool.Take(), IoError);
}

TEST_F(LookupPoolTest, APoolLeftWithLinesNotTakenStops) {
    PrepareLoadAhead();
    PersonTexts persons(trainers_, jockeys_);
    LookupPool pool(horses_, charts_, firstDay_, persons, ConsoleEncoding::kUtf8, 3);
    for (size_t n = 0; n < LookupPool::kCapacity; ++n)
        pool.Add(lines_[n], kToday);
    pool.Start();
    EXPECT_EQ(std::string(pool.Take()), BlockOf(lines_[0], ConsoleEncoding::kUtf8));
    // The line taken keeps its slot until the next Take, so 64 still count; the pool is then
    // destroyed with 63 lines not taken.
    EXPECT_TRUE(pool.full());
}

}  // namespace
}  // namespace racelens::quickie
