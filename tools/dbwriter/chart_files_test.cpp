/*
 * Tests the limits of WriteChartFiles from both sides. One table lists descriptions that must be
 * refused without leaving a trace on disk, and a second test writes a chart index whose last
 * header has the highest number allowed. ManyRaces supplies the bulk for the size limits.
 */
#include <filesystem>
#include <stdexcept>

#include <gtest/gtest.h>

#include "temp_folder.h"
#include "writer.h"

namespace racelens::dbwriter {
namespace {

RaceDescription Race(uint16_t day, uint16_t track, uint16_t race, size_t starters,
                     bool secondRun = false) {
    RaceDescription made;
    made.day = day;
    made.track = track;
    made.race = race;
    made.starters.resize(starters);
    for (size_t s = 0; s < starters; ++s)
        made.starters[s].horse = static_cast<uint32_t>(s + 1);
    made.secondRun = secondRun;
    return made;
}

// count races without starters, each with a key of its own.
DatabaseDescription ManyRaces(size_t count) {
    DatabaseDescription db;
    db.races.resize(count);
    for (size_t i = 0; i < count; ++i) {
        // The index is split into 4 bits of race, 7 of track and the rest as day, so no two keys
        // agree: 2100 becomes day 1, track 3, race 4.
        db.races[i].day = static_cast<uint16_t>(i >> 11);
        db.races[i].track = static_cast<uint16_t>((i >> 4) & 0x7F);
        db.races[i].race = static_cast<uint16_t>(i & 0xF);
    }
    return db;
}

TEST(WriteChartFiles, RefusesWhatTheFilesCannotHold) {
    struct Case {
        const char* what;
        DatabaseDescription db;
    };
    std::vector<Case> cases;
    cases.push_back({"two races with one key", {}});
    // The equal keys are first and last, with another race between them, so comparing neighbours
    // in the given order would miss them.
    cases.back().db.races = {Race(100, 2, 1, 3), Race(101, 2, 1, 3), Race(100, 2, 1, 5)};
    cases.push_back({"one key in both runs", {}});
    cases.back().db.races = {Race(100, 2, 1, 3), Race(100, 2, 1, 3, true)};
    cases.push_back({"32 starters", {}});
    cases.back().db.races = {Race(100, 2, 1, 32)};
    cases.push_back({"race number 16", {}});
    cases.back().db.races = {Race(100, 2, 16, 1)};

    // Map records 1 to 1048575 are all the search reaches.
    cases.push_back({"a map of 1048576 races", ManyRaces(0x100000)});
    cases.push_back({"1048576 races over both runs", ManyRaces(0x100000)});
    // Each run then holds 524288 races, well within the limit alone; only their sum is too large.
    for (size_t i = 0; i < 0x100000; i += 2)
        cases.back().db.races[i].secondRun = true;

    // Blocks of 33 records from record 1 put the header of race 127101 at
    // 4194334; one race of a single starter brings it down to 4194304.
    cases.push_back({"a header at record 4194304", ManyRaces(127102)});
    // 127100 blocks of 33 records and one of 3 fill records 1 to 4194303.
    for (size_t i = 0; i < 127101; ++i)
        cases.back().db.races[i].starters.resize(i == 5 ? 1 : 31);

    for (const Case& c : cases) {
        testing::TempFolder folder;
        // This subfolder does not exist beforehand, so finding it would show that the writer got
        // as far as creating it.
        const std::string target = folder.path() + "data/";
        EXPECT_THROW(WriteChartFiles(target, c.db), std::invalid_argument) << c.what;
        EXPECT_FALSE(std::filesystem::exists(target)) << c.what << ": nothing is written";
    }
}

TEST(WriteChartFiles, TheLastHeaderBelow4194304IsWritten) {
    DatabaseDescription db = ManyRaces(127102);
    // One block now has just 2 records, a header and a trailer, which moves the last header to
    // 4194303.
    for (size_t i = 0; i < 127101; ++i)
        db.races[i].starters.resize(i == 5 ? 0 : 31);
    testing::TempFolder folder;
    const std::vector<int32_t> headers = WriteChartFiles(folder.path(), db);
    EXPECT_EQ(headers.back(), 0x3FFFFF);
    // The last race has no starters, so only its trailer follows the header; with record 0 that
    // makes 4194305 records.
    EXPECT_EQ(std::filesystem::file_size(folder.path() + "CHART.IDX"), 32u * (0x3FFFFF + 2));
}

}  // namespace
}  // namespace racelens::dbwriter
