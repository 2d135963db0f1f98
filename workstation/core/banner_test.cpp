#include "core/banner.h"

#include <gtest/gtest.h>

namespace racelens::workstation {
namespace {

std::string Spaces(size_t n) {
    return std::string(n, ' ');
}

TEST(BannerTest, LinesStandWhereTheyBelong) {
    const std::vector<std::string> lines = StartupBanner("Mon 16-Mar-2020");
    ASSERT_EQ(lines.size(), kBannerLines);
    auto line = [&](size_t n) { return lines[n - 1]; };  // lines count from 1

    for (size_t n : {1, 2, 11, 12, 20, 21, 22, 24})
        EXPECT_EQ(line(n), Spaces(80)) << n;

    // The symbol notice: 8 spaces, a box of 62, 9 spaces.
    for (size_t n = 3; n <= 10; ++n) {
        ASSERT_EQ(line(n).size(), 79u) << n;
        EXPECT_EQ(line(n).substr(0, 8), Spaces(8)) << n;
        EXPECT_EQ(line(n).substr(70), Spaces(9)) << n;
    }
    EXPECT_EQ(line(3).substr(8, 62), "\xC9" + std::string(60, '\xCD') + "\xBB");
    EXPECT_EQ(line(4).substr(8, 62),
              "\xBA  * IMPORTANT SYMBOL ADJUSTMENT FOR OFF/SYNTHETIC TRACKS *  \xBA");
    const std::string rule = "\xBA  " + std::string(56, '\xC4') + "  \xBA";
    EXPECT_EQ(line(5).substr(8, 62), rule);
    EXPECT_EQ(line(6).substr(8, 62),
              "\xBA  The \".\" (period/dot) denotes sloppy/muddy dirt surfaces.  \xBA");
    EXPECT_EQ(line(7).substr(8, 62),
              "\xBA  The \"'\" (apostrophe) denotes figures on artificial dirt.  \xBA");
    EXPECT_EQ(line(8).substr(8, 62), rule);
    EXPECT_EQ(line(9).substr(8, 62),
              "\xBA     Please use care not to confuse these new symbols.      \xBA");
    EXPECT_EQ(line(10).substr(8, 62), "\xC8" + std::string(60, '\xCD') + "\xBC");

    // The contact notice: 9 spaces, a box of 62, 9 spaces.
    for (size_t n = 13; n <= 19; ++n) {
        ASSERT_EQ(line(n).size(), 80u) << n;
        EXPECT_EQ(line(n).substr(0, 9), Spaces(9)) << n;
        EXPECT_EQ(line(n).substr(71), Spaces(9)) << n;
    }
    EXPECT_EQ(line(13).substr(9, 62), "\xC9" + std::string(60, '\xCD') + "\xBB");
    for (size_t n = 14; n <= 18; ++n) {
        EXPECT_EQ(line(n)[9], '\xBA') << n;
        EXPECT_EQ(line(n)[70], '\xBA') << n;
        EXPECT_NE(line(n).substr(10, 60), Spaces(60)) << n;
    }
    EXPECT_EQ(line(19).substr(9, 62), "\xC8" + std::string(60, '\xCD') + "\xBC");

    EXPECT_EQ(line(23), Spaces(20) + "updated through :  Mon 16-Mar-2020" + Spaces(25));
}

}  // namespace
}  // namespace racelens::workstation
