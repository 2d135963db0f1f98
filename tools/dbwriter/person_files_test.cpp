/*
 * Feeds WritePersonFiles descriptions just past and just inside the format's limits, and checks
 * that the first kind throws and leaves the folder empty while the second gives files of the full
 * size.
 */
#include <filesystem>
#include <stdexcept>

#include <gtest/gtest.h>

#include "temp_folder.h"
#include "writer.h"

namespace racelens::dbwriter {
namespace {

TEST(WritePersonFiles, RefusesWhatTheFormatCannotHold) {
    const std::vector<uint32_t> tooMany(65535, 1);  // with its count: 65537 list records
    struct Case {
        const char* what;
        DatabaseDescription db;
    };
    // In each description the third list is the trainers and the fourth the jockeys.
    const Case cases[] = {
        {"jockey number 0", {{}, {}, {}, {{"A", 0}}}},
        {"jockey number above 14 bits", {{}, {}, {}, {{"A", 0x4000}}}},
        {"trainer number above 15 bits", {{}, {}, {{"A", 0x8000}}, {}}},
        {"jockey number twice", {{}, {}, {}, {{"A", 5}, {"B", 5, true}}}},
        {"trainer number twice", {{}, {}, {{"A", 5}, {"B", 5}}, {}}},
        {"list file beyond 16-bit records", {{}, {}, {{"A", 1, false, tooMany}}, {}}},
        {"name longer than 48", {{}, {}, {{std::string(49, 'A'), 1}}, {}}},
        {"name outside the alphabet", {{}, {}, {}, {{"NUMBER 9", 1}}}},
    };
    for (const Case& c : cases) {
        testing::TempFolder folder;
        EXPECT_THROW(WritePersonFiles(folder.path(), c.db), std::invalid_argument) << c.what;
        // Both sets are checked before anything is written.
        EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << c.what;
    }
}

TEST(WritePersonFiles, AcceptsTheWidestNumbersAndTheFullListFile) {
    testing::TempFolder folder;
    DatabaseDescription db;
    db.jockeys = {{"A", 0x3FFF}};
    // 65534 horses, their count and record 0 make exactly 65536 list records, the limit. Number
    // 0x4000 is one that a jockey could not have.
    db.trainers = {{"B", 0x4000, false, std::vector<uint32_t>(65534, 1)}};
    WritePersonFiles(folder.path(), db);
    EXPECT_EQ(std::filesystem::file_size(folder.path() + "Barn.IDX"), 4u * 65536);
    // Records 0 to 0x3FFF at 2 bytes each.
    EXPECT_EQ(std::filesystem::file_size(folder.path() + "jockey.MAP"), 2u * 0x4000);
}

}  // namespace
}  // namespace racelens::dbwriter
