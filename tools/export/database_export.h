// Writes the racing database into SQLite: every race the chart map leads
// to with its starters, every horse, trainer and jockey the maps give by
// number, and the trainers' and jockeys' horse lists, as the tables of
// export_schema.h. The database is read only through the data library's
// readers, so that the export holds what the programs show; a file that
// fails to read ends the export with the readers' IoError.
#pragma once

#include <cstdint>
#include <string>

#include "charts.h"
#include "horses.h"
#include "persons.h"

namespace racelens::exporter {

class ProgressBar;
class SqliteDatabase;

class DatabaseExport {
  public:
    // Opens the files in folder, a prefix that ends with the folder
    // separator (empty: the current folder). Throws IoError.
    explicit DatabaseExport(const std::string& folder);

    // Writes the tables and their rows into db, an empty database, in one
    // transaction. Throws IoError or SqliteError.
    void Write(SqliteDatabase& db, ProgressBar& progress);

  private:
    void WriteTracks(SqliteDatabase& db);
    void WritePersons(SqliteDatabase& db, ProgressBar& progress, PersonFiles& reader,
                      const char* table, const char* listTable);
    void WriteRaces(SqliteDatabase& db, ProgressBar& progress);
    void WriteHorses(SqliteDatabase& db, ProgressBar& progress);
    // The header record of the race a chart key names, or 0 when the chart
    // map does not lead to one.
    int32_t RaceOfKey(ChartKey key);

    Charts charts_;
    Horses horses_;
    Trainers trainers_;
    Jockeys jockeys_;
    Record32 scratch_{};
};

}  // namespace racelens::exporter
