// The twelve files of a racing database, by the names the data service gives
// them, letter case included. Their record layouts are stated in the header
// of the reader of each: charts.h, horses.h and persons.h.
#pragma once

#include <array>

namespace racelens {

inline constexpr char kChartMapFile[] = "CHART.MAP";    // 8-byte records
inline constexpr char kChartIndexFile[] = "CHART.IDX";  // 32-byte records
inline constexpr char kHorseIndexFile[] = "HORSE.IDX";  // 32-byte records
inline constexpr char kHorseMapFile[] = "HORSE.MAP";    // 4-byte records

// Person index (32-byte records), person map (2-byte records), horse list
// file and horse list map (4-byte records each), for jockeys and trainers.
inline constexpr char kJockeyIndexFile[] = "jockey.IDX";
inline constexpr char kJockeyMapFile[] = "jockey.MAP";
inline constexpr char kJockeyListFile[] = "Jock.IDX";
inline constexpr char kJockeyListMapFile[] = "Jock.MAP";
inline constexpr char kTrainerIndexFile[] = "trainer.IDX";
inline constexpr char kTrainerMapFile[] = "trainer.MAP";
inline constexpr char kTrainerListFile[] = "Barn.IDX";
inline constexpr char kTrainerListMapFile[] = "Barn.MAP";

inline constexpr std::array<const char*, 12> kDatabaseFiles = {
    kChartMapFile,    kChartIndexFile,    kHorseIndexFile,   kHorseMapFile,
    kJockeyIndexFile, kJockeyMapFile,     kTrainerIndexFile, kTrainerMapFile,
    kJockeyListFile,  kJockeyListMapFile, kTrainerListFile,  kTrainerListMapFile,
};

}  // namespace racelens
