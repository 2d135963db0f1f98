/*
 * Checks DeriveLinks on four races given out of key order, first with one explicit link and then
 * with two more. Expected links are written as keys made of day, race and finishing place, all on
 * one track.
 */
#include <gtest/gtest.h>

#include "charts.h"
#include "utilities.h"
#include "writer.h"

namespace racelens::dbwriter {
namespace {

// The order of horses is the finishing order, so the first one listed gets place 1.
RaceDescription Race(uint16_t day, uint16_t race, std::vector<uint32_t> horses) {
    RaceDescription made;
    made.day = day;
    made.track = 2;
    made.race = race;
    for (uint32_t horse : horses) {
        StarterDescription starter;
        starter.horse = horse;
        made.starters.push_back(starter);
    }
    return made;
}

ChartKey KeyOf(uint16_t day, uint16_t race, uint16_t place) {
    return MakeChartKey(day, 2, race, place);
}

TEST(DeriveLinks, EachStartLinksToTheHorsesStartBeforeItInKeyOrder) {
    DatabaseDescription db;
    db.races = {Race(200, 1, {1, 2}), Race(100, 1, {2, 1, 3}), Race(100, 2, {1}),
                Race(300, 1, {3, 2})};
    db.races[3].starters[0].previousRace = 0x12345678;  // explicit links win
    const DerivedLinks links = DeriveLinks(db);
    // Rows follow db.races, not the dates. Horse 1 runs second in race 1 of day 100, wins race 2
    // that day and wins on day 200, so row 0 starts with the key of that second race.
    const std::vector<std::vector<ChartKey>> previous = {
        {KeyOf(100, 2, 1), KeyOf(100, 1, 1)},
        {kNoRace, kNoRace, kNoRace},
        {KeyOf(100, 1, 2)},
        {0x12345678, KeyOf(200, 1, 2)},
    };
    EXPECT_EQ(links.previous, previous);
    const std::map<uint32_t, ChartKey> last = {
        {1, KeyOf(200, 1, 1)}, {2, KeyOf(300, 1, 2)}, {3, KeyOf(300, 1, 1)}};
    EXPECT_EQ(links.lastRace, last);

    // The chain goes on past an explicit link: the start after it links
    // to the start the explicit link replaced.
    db.races[1].starters[1].previousRace = kNoRace;
    db.races[0].starters[1].previousRace = 0x11111111;
    const DerivedLinks relinked = DeriveLinks(db);
    EXPECT_EQ(relinked.previous[0][1], 0x11111111u);
    EXPECT_EQ(relinked.previous[3][1], KeyOf(200, 1, 2));
    EXPECT_EQ(relinked.previous[2][0], KeyOf(100, 1, 2));
}

}  // namespace
}  // namespace racelens::dbwriter
