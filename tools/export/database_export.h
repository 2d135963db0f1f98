// Writes the racing database into SQLite: every race the chart map leads
// to with its starters, every horse, trainer and jockey the maps give by
// number, and the trainers' and jockeys' horse lists, as the tables of
// export_schema.h. The database is read only through the data library's
// readers, so that the export holds what the programs show; a file that
// fails to read ends the export with the readers' IoError.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "charts.h"
#include "horses.h"
#include "persons.h"

namespace racelens::exporter {

class ProgressBar;
class SqliteDatabase;

// What the maps leave out of a database whose records hold more: horse
// index records no horse number leads to, horse numbers that starters or
// horse lists name without a horse, and races that starters or horses name
// that the chart map does not lead to. A database of the data service has
// none; a damaged map (a cut HORSE.MAP, a short run count) has many.
struct LeftOut {
    int64_t horseRecords = 0;
    int64_t horseRecordsInAll = 0;  // the index records the counts give
    int64_t horseNumbers = 0;
    int64_t races = 0;

    bool any() const { return horseRecords + horseNumbers + races > 0; }
};

class DatabaseExport {
  public:
    // Opens the files in folder, a prefix that ends with the folder
    // separator (empty: the current folder). Throws IoError.
    explicit DatabaseExport(const std::string& folder);

    // Writes the tables and their rows into db, an empty database, in one
    // transaction, and tells what the maps left out. Throws IoError or
    // SqliteError.
    LeftOut Write(SqliteDatabase& db, ProgressBar& progress);

  private:
    void WriteTracks(SqliteDatabase& db);
    void WritePersons(SqliteDatabase& db, ProgressBar& progress, PersonFiles& reader,
                      const char* table, const char* listTable);
    void WriteRaces(SqliteDatabase& db, ProgressBar& progress);
    void WriteHorses(SqliteDatabase& db, ProgressBar& progress);
    // The header record of the race a chart key names, or 0 when the chart
    // map does not lead to one.
    int32_t RaceOfKey(ChartKey key);
    // As RaceOfKey, counting a key of a race that it does not lead to.
    int32_t NamedRace(ChartKey key);
    void NameHorse(uint32_t number) { namedHorses_.push_back(number); }
    LeftOut Tally();

    Charts charts_;
    Horses horses_;
    Trainers trainers_;
    Jockeys jockeys_;
    Record32 scratch_{};
    std::vector<ChartKey> lostRaces_;
    std::vector<uint32_t> namedHorses_;
    std::vector<bool> exportedHorses_;
    int64_t horseRecordsReached_ = 0;
};

}  // namespace racelens::exporter
