/*
 * Draws a race's conditions by weighted chance from the Random passed in, so the number and order
 * of draws decide what a seed yields. The going is drawn once for a card and feeds the shape of
 * each of its races. The shape packs surface and condition into one byte, which the final time and
 * track variant read back. The class follows from the maiden flag and the field's quality alone.
 */
#include "race_details.h"

#include <algorithm>

#include "sample.h"

namespace racelens::sample {

namespace {

RaceClass Block(uint8_t classByte, uint16_t value, bool claiming) {
    RaceClass c;
    // Low byte first: 10000 dollars gives the value 400, stored as 0x90, 0x01.
    c.block = {classByte, 0, static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    c.claiming = claiming;
    return c;
}

// Claiming prices are carried in hundreds of dollars, shifted left by two.
uint16_t PriceValue(uint32_t dollars) {
    // The division drops odd fifties: 6250 becomes 62, carried as 248.
    return static_cast<uint16_t>((dollars / 100) << 2);
}

constexpr std::array<uint32_t, 14> kClaimingPrices = {
    4000, 5000, 6250, 7500, 10000, 12500, 16000, 20000, 25000, 32000, 40000, 50000, 62500, 80000};
constexpr std::array<uint32_t, 7> kMaidenPrices = {10000, 16000, 20000, 25000, 30000, 40000, 50000};

template <size_t N>
uint32_t PriceFor(const std::array<uint32_t, N>& prices, int quality, int lowest, int step,
                  Random& random) {
    // One price step up or down by chance. A quality of 20 with lowest -30 and step 6 gives 50 / 6
    // = 8, so index 7 to 9: 20000, 25000 or 32000 dollars.
    int index = (quality - lowest) / step + random.Between(-1, 1);
    index = std::clamp(index, 0, static_cast<int>(N) - 1);
    return prices[static_cast<size_t>(index)];
}

}  // namespace

Going DrawGoing(Random& random, const TrackPlan& track, uint16_t month) {
    Going going;
    const bool winter = month == 12 || month <= 2;
    going.wet = random.Chance(winter ? 22 : 16, 100);
    if (!going.wet) {
        // The weights stand in the order of the condition codes, so the index drawn is the code
        // itself.
        going.main = static_cast<uint8_t>(random.Weighted({94, 5, 0, 0, 0, 0, 0, 1}));
        going.turf = static_cast<uint8_t>(random.Weighted({78, 20, 0, 0, 2}));
    } else {
        going.main =
            static_cast<uint8_t>(random.Weighted({6, 20, 34, 28, 6, winter ? 3u : 0u, 3, 6}));
        going.turf = static_cast<uint8_t>(random.Weighted({4, 34, 38, 24, 0}));
    }
    if (track.synthetic && going.main >= 2) going.main = 1;  // an artificial track drains
    return going;
}

RaceShape DrawShape(Random& random, const TrackPlan& track, const Going& going) {
    RaceShape shape;
    uint8_t code = track.synthetic ? kArtificial : kDirt;
    uint8_t condition = going.main;
    bool starred = false;
    if (track.turf && random.Chance(track.level > 0 ? 30 : 22, 100)) {
        if (going.wet && going.turf >= 2 && random.Chance(2, 5)) {
            starred = true;  // off the turf onto the main track
        } else {
            code = track.innerTurf && random.Chance(1, 4) ? kInnerTurf : kTurf;
            condition = going.turf;
        }
    }
    // Both turf codes are odd. A race taken off the turf keeps turf distances, though its code and
    // condition are the main track's.
    const bool onTurf = (code & 1) || starred;
    const bool sprint = random.Chance(onTurf ? 25 : (track.level < 0 ? 72 : 58), 100);
    if (sprint) {
        const size_t i =
            onTurf ? random.Weighted({50, 40, 10, 0, 0}) : random.Weighted({14, 16, 40, 12, 18});
        shape.distance = kSprintDistances[i];
    } else {
        const size_t i = onTurf ? random.Weighted({14, 24, 4, 30, 15, 5, 5, 2, 1})
                                : random.Weighted({0, 18, 12, 36, 20, 0, 10, 0, 4});
        shape.distance = kRouteDistances[i];
    }
    // Inner turf that is yielding packs as 3 | 2 << 2 = 11; a starred race on sloppy dirt as 0x28.
    shape.surface = static_cast<uint8_t>(code | (condition << 2) | (starred ? kStarred : 0));
    return shape;
}

RaceClass DrawClass(Random& random, bool maiden, int quality) {
    if (maiden) {
        // Quality above 36 always passes, 20 or less never does.
        if (quality + random.Between(-8, 8) > 28) return Block(0x09, 0, false);  // MSW
        return Block(0x01, PriceValue(PriceFor(kMaidenPrices, quality, -10, 6, random)), true);
    }
    const int q = quality + random.Between(-6, 6);
    if (q < 48) {
        // It carries a price but is not marked claiming, so RunRace moves no horse to a new barn
        // by a claim.
        if (random.Chance(1, 25))  // starter handicap for horses of that price
            return Block(0x02, PriceValue(PriceFor(kClaimingPrices, q, -30, 6, random)), false);
        return Block(0x00, PriceValue(PriceFor(kClaimingPrices, q, -30, 6, random)), true);
    }
    if (q < 78) {
        if (random.Chance(1, 8)) return Block(0x08, 0, false);  // open allowance
        // At q 48 the sum may be 0, which the clamp lifts to 1, since level bits of 0 mean an open
        // allowance.
        const int level = std::clamp((q - 48) / 8 + random.Between(0, 1), 1, 4);
        return Block(static_cast<uint8_t>(0x08 | (level << 5)), 0, false);
    }
    if (q < 92) {
        switch (random.Weighted({5, 3, 2})) {
            case 0:
                return Block(0x08, 0, false);  // allowance without a level
            case 1:
                return Block(0x18, 0, false);  // ungraded stakes
            default:
                return Block(0x10, 0, false);  // handicap
        }
    }
    if (random.Chance(1, 8)) return Block(0x10, 0, false);
    // 92 to 98 is grade 3, 99 to 105 grade 2; bits of 0 would read as ungraded.
    const int grade = q >= 106 ? 1 : (q >= 99 ? 2 : 3);
    return Block(static_cast<uint8_t>(0x18 | (grade << 5)), 0, false);
}

uint16_t FinalTime(Random& random, const RaceShape& shape, int par) {
    const double furlongs = shape.distance / 220.0;
    // Seconds a furlong: longer races run slower furlongs.
    double pace = 11.55 + (furlongs - 5.0) * 0.12;
    // Both lines give 11.91 at 8 furlongs, so the pace has no jump there.
    if (furlongs > 8.0) pace = 11.91 + (furlongs - 8.0) * 0.09;
    // RunRace passes the winner's performance as par; each point above 40 takes 0.0035 seconds off
    // a furlong.
    pace -= (par - 40) * 0.0035;
    const uint8_t condition = shape.condition();
    if (shape.turf()) {
        static constexpr double kTurfPace[8] = {0.02, 0.12, 0.30, 0.48, -0.03, 0.2, 0.2, 0.2};
        pace += kTurfPace[condition];
    } else {
        static constexpr double kMainPace[8] = {0.0, 0.08, 0.02, 0.16, 0.26, 0.3, 0.42, 0.03};
        pace += kMainPace[condition];
        if ((shape.surface & 3) == kArtificial) pace += 0.08;
    }
    pace += random.Bell(0, 0.07);
    pace = std::clamp(pace, 11.4, 13.2);
    // Six furlongs at 11.67 seconds give 7002.
    return static_cast<uint16_t>(furlongs * pace * 100.0 + 0.5);
}

uint8_t ConditionOffset(Random& random, const RaceShape& shape) {
    const uint8_t condition = shape.condition();
    const double centre = shape.turf() ? 0.0 : (condition == 2 ? -4.0 : condition >= 3 ? 6.0 : 0.0);
    // The cast cuts toward zero, so adding 100 first keeps the value positive and rounds negatives
    // properly: -4.6 becomes 95.9, 95, then -5.
    const int offset =
        std::clamp(static_cast<int>(random.Bell(centre, 5.0) + 100.5) - 100, -30, 30);
    return static_cast<uint8_t>(120 + offset);
}

}  // namespace racelens::sample
