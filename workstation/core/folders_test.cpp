/*
 * Compares the folder paths with ones joined here by a separate helper, for profile names of
 * several lengths, using the separator of the platform.
 */
#include "core/folders.h"

#include <gtest/gtest.h>

namespace racelens::workstation {
namespace {

std::string Joined(std::initializer_list<std::string> parts) {
    std::string path;
    for (const std::string& part : parts) {
        // No separator goes before the first text, but an empty last part still adds one, which
        // gives the data path its ending.
        if (!path.empty()) path += kFolderSeparator;
        path += part;
    }
    return path;
}

TEST(FoldersTest, FoldersBelowAProfileOfAnyLength) {
    for (const size_t length : {size_t{8}, size_t{100}, size_t{300}}) {
        const std::string profile = Joined({"", std::string(length - 1, 'p')});
        const Folders folders = FoldersOfProfile(profile);
        EXPECT_EQ(folders.userProfile, profile) << length;
        EXPECT_EQ(folders.data, Joined({profile, "BrackwaterData", "Racelens", "Data", ""}))
            << length;
        EXPECT_EQ(folders.resources, Joined({profile, "BrackwaterData", "Racelens", "Resources"}))
            << length;
    }
}

}  // namespace
}  // namespace racelens::workstation
