// Writes racing database files from a DatabaseDescription. Throws
// std::invalid_argument for a description the format cannot hold and
// std::runtime_error when a file cannot be written.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "database_description.h"

namespace racelens::dbwriter {

// Links the writer derives from the races: each horse's most recent race and
// each starter's previous race, both with the horse's finishing place in the
// position field. Explicit links in the description win.
struct DerivedLinks {
    std::map<uint32_t, ChartKey> lastRace;        // by horse number
    std::vector<std::vector<ChartKey>> previous;  // [race][starter], races as given
};
DerivedLinks DeriveLinks(const DatabaseDescription& db);

// folder ends with the folder separator and is created when missing.
void WriteHorseFiles(const std::string& folder, const DatabaseDescription& db);

// Writes CHART.MAP and CHART.IDX: race blocks in chart key order (a card's
// races one after another), both map runs, each starter's link to the
// horse's previous race. Gives each race's header record number, races as given.
std::vector<int32_t> WriteChartFiles(const std::string& folder, const DatabaseDescription& db);

// Writes the jockey and trainer files: index with both runs, person map,
// horse list map and horse list file.
void WritePersonFiles(const std::string& folder, const DatabaseDescription& db);

// Writes all twelve files of a racing database.
void WriteDatabase(const std::string& folder, const DatabaseDescription& db);

// Overwrites bytes of a written file, for fixtures that need a broken field.
void PatchFile(const std::string& path, uint64_t offset, const std::vector<uint8_t>& bytes);
// Writes a whole file.
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
void WriteFile(const std::string& path, const uint8_t* bytes, size_t size);

// Writes a file of fixed-size records.
template <size_t N>
void WriteRecords(const std::string& path, const std::vector<std::array<uint8_t, N>>& records) {
    static_assert(sizeof(std::array<uint8_t, N>) == N);
    WriteFile(path, records.empty() ? nullptr : records.front().data(), N * records.size());
}

// Reads record n of a file of N-byte records, lets change alter it and
// writes it back, for fixtures that need a broken field.
void ReadFileAt(const std::string& path, uint64_t offset, uint8_t* out, size_t size);
template <size_t N, typename Change>
void PatchRecord(const std::string& path, uint64_t n, Change change) {
    std::array<uint8_t, N> record;
    ReadFileAt(path, N * n, record.data(), N);
    change(record);
    PatchFile(path, N * n, std::vector<uint8_t>(record.begin(), record.end()));
}

}  // namespace racelens::dbwriter
