// A realistic sample racing database, generated into a DatabaseDescription for the
// database writer: a few years of cards at a few dozen tracks, horses that
// race every few weeks in fields of their own class, trainers and jockeys
// with their horse lists, and a second run in each index as a later
// delivery of the data service adds it. The same options give the same
// database on every platform.
#pragma once

#include <array>
#include <cstdint>

#include "database_description.h"

namespace racelens::sample {

// What the format can hold.
inline constexpr uint32_t kMaxHorses = 524287;      // horse numbers and index records below 0x80000
inline constexpr uint32_t kMaxRaces = 1048575;      // chart map records the search reaches
inline constexpr uint32_t kMaxTrainers = 32767;     // 15-bit trainer numbers
inline constexpr uint32_t kMaxJockeys = 16383;      // 14-bit jockey numbers
inline constexpr uint32_t kChartRecords = 4194303;  // highest chart record a search gives
inline constexpr uint32_t kListRecords = 65536;     // horse list files: 16-bit record numbers

struct SampleOptions {
    uint64_t seed = 1;
    uint32_t horses = 3000;
    uint32_t races = 3000;
    uint32_t trainers = 250;
    uint32_t jockeys = 120;
    uint16_t lastDay = 0;  // day number of the last race day
};

// Race distances in yards the cards are drawn from.
inline constexpr std::array<uint16_t, 5> kSprintDistances = {1100, 1210, 1320, 1430, 1540};
inline constexpr std::array<uint16_t, 9> kRouteDistances = {1650, 1760, 1830, 1870, 1980,
                                                            2090, 2200, 2420, 2640};

// What a later delivery adds, in the second run of each index: the races of
// the last days, the horses and persons first seen in the last weeks.
inline constexpr uint16_t kSecondRunRaceDays = 3;
inline constexpr uint16_t kSecondRunFirstSeenDays = 21;

struct SampleSummary {
    uint16_t firstDay = 0;
    uint16_t lastDay = 0;
    uint32_t tracks = 0;
    uint32_t cards = 0;
    uint32_t races = 0;
    uint64_t starters = 0;
    uint32_t racedHorses = 0;  // horses with at least one race
    uint32_t racesAsked = 0;
    uint32_t racesFitting = 0;  // what the chart file holds at the fields drawn
    // Horse lists hold the horses whose latest race is on or after this day
    // (0: every horse), so that each list file fits its 16-bit records.
    uint16_t trainerListsFrom = 0;
    uint16_t jockeyListsFrom = 0;
};

struct Sample {
    dbwriter::DatabaseDescription db;
    SampleSummary summary;
};

// Throws std::invalid_argument for sizes the format cannot hold.
Sample GenerateSample(const SampleOptions& options);

}  // namespace racelens::sample
