// The second baseline: the same lookups in SQLite, the tool a user would
// otherwise load such data into. The database is loaded once from the racing
// files into tables with the indexes a careful user would make: horse names
// by run (prefix ranges), race keys, record numbers as primary keys, persons
// by number. The same file is reused while the racing files stay as they were.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bench_race_dates.h"
#include "charts.h"
#include "records.h"

struct sqlite3;
struct sqlite3_stmt;

namespace racelens::bench {

class SqliteBaseline {
  public:
    SqliteBaseline() = default;
    ~SqliteBaseline();
    SqliteBaseline(const SqliteBaseline&) = delete;
    SqliteBaseline& operator=(const SqliteBaseline&) = delete;

    // Opens file, first loading it from the racing database in folder when it
    // is missing or was loaded from other files. Throws std::runtime_error.
    void Open(const std::string& folder, const std::string& file);
    void Close();

    // Seconds the load took; 0 when the file was reused.
    double loadSeconds() const { return loadSeconds_; }

    // A horse record whose name begins with name, the first run searched
    // first; within a run the first such name in name order.
    struct HorseHit {
        int32_t record = 0;
        Record32 bytes{};
    };
    std::optional<HorseHit> FindHorse(const std::string& name);
    std::vector<HorseRace> FollowHorseRaces(ChartKey lastRace, uint16_t firstDay,
                                            size_t limit = 30);
    std::string JockeyNameOfNumber(uint16_t number);
    std::string TrainerNameOfNumber(uint16_t number);
    RaceDates WalkChartMap();

  private:
    bool IsCurrent(const std::string& folder);
    void Load(const std::string& folder, const std::string& file);
    sqlite3_stmt* Prepare(const char* sql);
    std::string PersonName(sqlite3_stmt* statement, uint16_t number);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* horseByName_ = nullptr;
    sqlite3_stmt* raceByKey_ = nullptr;
    sqlite3_stmt* jockeyByNumber_ = nullptr;
    sqlite3_stmt* trainerByNumber_ = nullptr;
    sqlite3_stmt* mapWalk_ = nullptr;
    double loadSeconds_ = 0;
};

}  // namespace racelens::bench
