// Test support: a small racing database for the console tool, two horses of
// which RED ROVER ran twice at Aqueduct and BLUE MOON never ran.
#pragma once

#include "database_description.h"
#include "utilities.h"

namespace racelens::quickie::testing {

// 14 March 2020, the day of RED ROVER's last race.
inline uint16_t LastRaceDay() {
    return DateToDay(3, 14, 2020);
}

inline dbwriter::DatabaseDescription SmallDatabase() {
    dbwriter::DatabaseDescription db;
    db.trainers = {{"SMITH JOHN", 1}};
    db.jockeys = {{"DOE JANE", 1}};
    db.horses = {{"RED ROVER", 1, 1, 1, 0x80 | 34}, {"BLUE MOON", 2, 1, 1, 36}, {"FILLER", 3}};
    for (const int back : {0, 30}) {
        dbwriter::RaceDescription race;
        race.day = static_cast<uint16_t>(LastRaceDay() - back);
        race.track = 2;
        race.race = 3;
        race.starters = {{1, 1, 1}, {3, 1, 1}};
        db.races.push_back(race);
    }
    return db;
}

}  // namespace racelens::quickie::testing
