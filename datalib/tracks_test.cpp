/*
 * Checks both track lookups against chosen rows, then checks the width of each result for all 128
 * numbers.
 */
#include "tracks.h"

#include <gtest/gtest.h>

namespace racelens {
namespace {

TEST(Tracks, NamesAndCodes) {
    struct Case {
        uint16_t track;
        const char* code;
        const char* name;
    };
    // Numbers 128 and 200 lie past the table and must wrap to rows 0 and 72; 123 has a name that
    // must be cut to 15.
    const Case cases[] = {
        {0, "000", "---------------"},   {1, "APx", "Arlington Park "},
        {2, "Aqu", "Aqueduct       "},   {63, "Sun", "Sunland Park   "},
        {64, "Ril", "Rillito        "},  {102, "102", "               "},
        {107, "107", "               "}, {123, "ODH", "Old Dominion Ho"},
        {127, "Aik", "Aiken          "}, {128, "000", "---------------"},
        {200, "Lbg", "Lethbridge     "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TrackCode(c.track), c.code) << c.track;
        EXPECT_EQ(TrackName(c.track), c.name) << c.track;
    }
    for (uint16_t t = 0; t < 128; ++t) {
        EXPECT_EQ(TrackCode(t).size(), 3u);
        EXPECT_EQ(TrackName(t).size(), 15u);
    }
}

}  // namespace
}  // namespace racelens
