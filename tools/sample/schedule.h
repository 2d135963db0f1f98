// The racing calendar of a sample: which tracks race, grouped into circuits
// that share their horses, and the cards they run day by day.
#pragma once

#include <cstdint>
#include <vector>

#include "random.h"

namespace racelens::sample {

struct TrackPlan {
    uint16_t number = 0;  // index of the track table
    int level = 0;        // figure points a track's classes stand above the average
    uint32_t weight = 1;  // share of the cards
    uint16_t circuit = 0;
    bool turf = false;       // a turf course
    bool innerTurf = false;  // a second, inner turf course
    bool synthetic = false;  // an artificial main track
    uint8_t weekdays = 0;    // bit (day number mod 7): races on that weekday
    uint8_t firstMonth = 1;  // racing season, months wrapping around the year
    uint8_t months = 12;
};

struct Card {
    uint16_t day = 0;
    uint16_t track = 0;  // index into Schedule::tracks
    uint8_t races = 0;
};

struct Schedule {
    std::vector<TrackPlan> tracks;
    uint16_t circuits = 1;
    std::vector<Card> cards;  // by day, then by track number
};

// About races races in cards of 8 to 12 between firstDay and lastDay; the
// last day always has a card. The race counts of the cards add up to races
// exactly unless the calendar cannot hold them.
Schedule PlanSchedule(Random& random, uint32_t races, uint16_t firstDay, uint16_t lastDay);

}  // namespace racelens::sample
