/*
 * Checks that DesktopEnvironment reads its folders at construction and keeps them afterwards. Each
 * test builds the object in an inner scope with variables set, sets one anew outside it, then
 * compares what the object returns. The profile cases share one parameterised test, with a table
 * for each platform.
 */
#include "environs.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "scoped_variable.h"

namespace racelens {
namespace {

using testing::ScopedVariable;

// 300 characters, more than the 261-byte buffer (MAX_PATH + 1) of the Windows reader, so there it
// takes the second call that fetches the whole value.
const std::string kLong = "/" + std::string(299, 'p');

struct ProfileCase {
    // Also ends the test's name, so gtest needs it unique within a table and without spaces or
    // punctuation.
    const char* label;
    std::optional<std::string> userProfile;
    std::optional<std::string> home;
    std::string expected;
};

void PrintTo(const ProfileCase& c, std::ostream* out) {
    *out << c.label;
}

class UserProfileFolderTest : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(UserProfileFolderTest, IsReadOnceFromTheEnvironment) {
    const ProfileCase& c = GetParam();
    // Optional, so that the object can be built inside the block and outlive the block's
    // variables.
    std::optional<DesktopEnvironment> environment;
    {
        ScopedVariable userProfile("USERPROFILE", c.userProfile);
        ScopedVariable home("HOME", c.home);
        environment.emplace();
    }
    // Read at construction: later changes to the environment do not show.
    ScopedVariable changed("USERPROFILE", "/changed");
    EXPECT_EQ(environment->UserProfileFolder(), c.expected);
}

#ifdef _WIN32
// HOME is set in some cases to show that it is not consulted: with USERPROFILE unset the result is
// empty, not C:\home.
INSTANTIATE_TEST_SUITE_P(
    Windows, UserProfileFolderTest,
    ::testing::Values(ProfileCase{"Set", "C:\\users\\ann", "ignored", "C:\\users\\ann"},
                      ProfileCase{"Unset", std::nullopt, "C:\\home", ""},
                      ProfileCase{"Empty", "", "C:\\home", ""},
                      ProfileCase{"Exactly255", kLong.substr(0, 255), std::nullopt,
                                  kLong.substr(0, 255)},
                      ProfileCase{"LongerIsKeptWhole", kLong, std::nullopt, kLong}),
    [](const auto& param) { return std::string(param.param.label); });
#else
INSTANTIATE_TEST_SUITE_P(
    Linux, UserProfileFolderTest,
    ::testing::Values(ProfileCase{"UserProfileWins", "/srv/ann", "/home/ann", "/srv/ann"},
                      ProfileCase{"HomeWithoutUserProfile", std::nullopt, "/home/ann", "/home/ann"},
                      ProfileCase{"HomeWhenUserProfileEmpty", "", "/home/ann", "/home/ann"},
                      ProfileCase{"NeitherSet", std::nullopt, std::nullopt, ""},
                      ProfileCase{"LongerIsKeptWhole", std::nullopt, kLong, kLong},
                      ProfileCase{"ALongUserProfileKeptWhole", kLong, "/home/ann", kLong}),
    [](const auto& param) { return std::string(param.param.label); });
#endif

TEST(LocalApplicationDataFolderTest, IsReadOnceOnWindowsOnly) {
    std::optional<DesktopEnvironment> environment;
    {
        ScopedVariable local("LOCALAPPDATA", "C:\\users\\ann\\AppData\\Local");
        environment.emplace();
    }
    ScopedVariable changed("LOCALAPPDATA", "C:\\changed");
#ifdef _WIN32
    EXPECT_EQ(environment->LocalApplicationDataFolder(), "C:\\users\\ann\\AppData\\Local");
#else
    // The constructor used here does not read LOCALAPPDATA, so the member stays empty.
    EXPECT_EQ(environment->LocalApplicationDataFolder(), "");
#endif
}

}  // namespace
}  // namespace racelens
