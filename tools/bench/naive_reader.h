// The first baseline: the same searches and walks, on the same probe paths
// and with the same results as the data library, but reading every record
// with its own seek and read, nothing kept between calls (no blocks, no map
// cache). This is how a reader written straight from the record layouts
// behaves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bench_race_dates.h"
#include "charts.h"
#include "records.h"

namespace racelens::bench {

class NaiveReader {
  public:
    NaiveReader() = default;
    ~NaiveReader();
    NaiveReader(const NaiveReader&) = delete;
    NaiveReader& operator=(const NaiveReader&) = delete;

    // Opens the chart, horse, jockey and trainer files of folder.
    void Open(const std::string& folder);
    void Close();

    int32_t FindHorse(const std::string& name, Record32& out) const;
    int32_t FindRace(ChartKey key, uint16_t mode, Record32& out) const;
    std::vector<HorseRace> FollowHorseRaces(ChartKey lastRace, uint16_t firstDay,
                                            size_t limit = 30) const;
    std::string JockeyNameOfNumber(uint16_t number) const;
    std::string TrainerNameOfNumber(uint16_t number) const;
    // Reads the map header and walks the whole map.
    RaceDates WalkChartMap() const;

  private:
    struct File {
        std::string path;
        int fd = -1;
        size_t recordSize = 0;
    };
    void OpenFile(File& file, const std::string& path, size_t recordSize);
    void Read(const File& file, int64_t n, uint8_t* out) const;
    std::string NameOfNumber(const File& index, const File& map, uint16_t mask,
                             uint16_t number) const;

    File chartMap_, chartIndex_, horseIndex_, horseMap_;
    File jockeyIndex_, jockeyMap_, trainerIndex_, trainerMap_;
    int32_t chartN1_ = 0, chartN2_ = 0;
    int32_t horseN1_ = 0, horseN2_ = 0;
};

}  // namespace racelens::bench
