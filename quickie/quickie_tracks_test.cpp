// The console tool's own track codes and its reading of race keys, against
// the data library's table and split.
#include "quickie_tracks.h"

#include <algorithm>
#include <iterator>

#include <gtest/gtest.h>

#include "tracks.h"
#include "utilities.h"

namespace racelens::quickie {
namespace {

TEST(QuickieTracks, TheFirst64CodesOfTheTrackTableButTwo) {
    struct Case {
        const char* what;
        uint16_t index;
        const char* quickie;
        const char* table;
    };
    const Case differing[] = {
        {"index 3, Zia Park in the table", 3, "HPx", "Zia"},
        {"index 20, Colonial Downs in the table", 20, "Fai", "Cnl"},
    };
    for (const Case& c : differing) {
        EXPECT_EQ(QuickieTrackCode(c.index), c.quickie) << c.what;
        EXPECT_EQ(TrackCode(c.index), c.table) << c.what;
    }
    for (uint16_t index = 0; index < 64; ++index) {
        const bool differs = std::any_of(std::begin(differing), std::end(differing),
                                         [&](const Case& c) { return c.index == index; });
        EXPECT_EQ(QuickieTrackCode(index) == TrackCode(index), !differs) << index;
    }
}

TEST(QuickieTracks, IndexesAreMaskedToSixBits) {
    for (uint32_t index = 64; index <= 0xFFFF; ++index)
        ASSERT_EQ(QuickieTrackCode(static_cast<uint16_t>(index)), QuickieTrackCode(index & 0x3F))
            << index;
}

TEST(QuickieTracks, KeysSplitAsTheLibrarysForTracksBelow64) {
    // Tracks 64 and above keep their bit 6 in bit 9 of the key, which the
    // console tool reads as bit 4 of the race number: their races show as
    // race number + 16 at track number - 64.
    for (uint32_t key = 0; key <= 0xFFFF; ++key) {
        const RaceKeyParts parts = SplitRaceKey(static_cast<uint16_t>(key));
        const QuickieKey quickie = SplitQuickieKey(static_cast<uint16_t>(key));
        const bool high = parts.track >= 64;
        ASSERT_EQ(quickie.track, high ? parts.track - 64 : parts.track) << key;
        ASSERT_EQ(quickie.race, high ? parts.race + 16 : parts.race) << key;
        ASSERT_EQ(quickie.position, parts.position) << key;
    }
}

}  // namespace
}  // namespace racelens::quickie
