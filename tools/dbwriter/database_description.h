// An in-memory description of a racing database, from which the writer
// produces the files the readers open. Only the tools and the tests write
// databases; the programs themselves only read them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records.h"

namespace racelens::dbwriter {

struct HorseDescription {
    std::string name;     // packed-name alphabet (space ' - . @ A-Z), at most 24
    uint32_t number = 0;  // horse number: its HORSE.MAP record, 1 or more
    uint16_t trainer = 0;
    uint16_t jockey = 0;
    uint8_t yearAndSex = 0;  // byte 31 as stored: foaling year - 1980, bit 7 sex mark
    // Most recent race; when unset it is derived from the races, or none.
    std::optional<ChartKey> lastRace;
    bool secondRun = false;  // stored in the index's second run
};

struct StarterDescription {
    uint32_t horse = 0;  // horse number
    uint16_t trainer = 0;
    uint16_t jockey = 0;
    // Byte 26; when unset, the finishing place.
    std::optional<uint8_t> shownPosition;
    uint8_t margin = 255;                                // byte 27, quarter lengths
    std::array<uint8_t, 4> figures{255, 255, 255, 255};  // bytes 28-31
    // Link to the horse's previous race; when unset it is derived from the
    // races of the same horse, or none.
    std::optional<ChartKey> previousRace;
};

struct RaceDescription {
    uint16_t day = 0;
    uint16_t track = 0;
    uint16_t race = 1;
    uint16_t distance = 1320;       // yards
    uint8_t surface = 0;            // byte 6: surface code, condition code << 2, starred << 5
    uint8_t conditionOffset = 120;  // byte 7
    uint16_t finalTime = 0;         // hundredths of a second
    std::array<uint8_t, 3> raceFigures{255, 255, 255};  // header bytes 29-31
    std::array<uint8_t, 4> classBlock{};                // trailer bytes 8-11
    std::vector<StarterDescription> starters;           // in finishing order
    bool secondRun = false;                             // listed in the map's second run

    ChartKey key() const;  // the race's chart key, position field 0
};

struct PersonDescription {
    std::string name;  // packed-name alphabet, at most 48
    uint16_t number = 0;
    bool secondRun = false;
    // Horse numbers of the person's list; when unset, derived from the
    // horses whose trainer (or jockey) number is this person's.
    std::optional<std::vector<uint32_t>> horses;
};

struct DatabaseDescription {
    std::vector<HorseDescription> horses;
    std::vector<RaceDescription> races;
    std::vector<PersonDescription> trainers;
    std::vector<PersonDescription> jockeys;
};

}  // namespace racelens::dbwriter
