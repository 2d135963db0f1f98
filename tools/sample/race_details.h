// The parts of a race that do not depend on who runs: the going of the day,
// distance and surface, the class the field's quality puts it in, and the
// final time.
#pragma once

#include <array>
#include <cstdint>

#include "random.h"
#include "schedule.h"

namespace racelens::sample {

// Surface codes of a chart header.
inline constexpr uint8_t kDirt = 0;
inline constexpr uint8_t kTurf = 1;
inline constexpr uint8_t kArtificial = 2;
inline constexpr uint8_t kInnerTurf = 3;
inline constexpr uint8_t kStarred = 0x20;  // taken off the turf

// The going of one card: condition codes of the main track and the turf.
struct Going {
    uint8_t main = 0;  // 0 fast, 1 good, 2 sloppy, 3 muddy, 4 slow, 5 frozen, 6 heavy, 7 wet fast
    uint8_t turf = 0;  // 0 firm, 1 good, 2 yielding, 3 soft, 4 hard
    bool wet = false;
};
Going DrawGoing(Random& random, const TrackPlan& track, uint16_t month);

struct RaceShape {
    uint16_t distance = 1320;
    uint8_t surface = 0;  // header byte 6: surface code, condition code << 2, starred
    bool turf() const { return (surface & 0x21) == 1; }
    bool route() const { return distance >= 1760; }
    uint8_t condition() const { return static_cast<uint8_t>((surface >> 2) & 7); }
};
RaceShape DrawShape(Random& random, const TrackPlan& track, const Going& going);

struct RaceClass {
    std::array<uint8_t, 4> block{};  // class byte, second byte, 16-bit value low byte first
    bool claiming = false;           // starters can be claimed out of it
};
// quality: the field's ability in figure points with the track's level
// taken off, so that the same horses run in a cheaper class at a big track.
RaceClass DrawClass(Random& random, bool maiden, int quality);

// The winner's time in hundredths of a second; par is the race figure value.
uint16_t FinalTime(Random& random, const RaceShape& shape, int par);

// Track variant of the day: header byte 7 holds it plus 120.
uint8_t ConditionOffset(Random& random, const RaceShape& shape);

}  // namespace racelens::sample
