// Writes racing database files from a DatabaseSpec. Throws
// std::invalid_argument for a description the format cannot hold and
// std::runtime_error when a file cannot be written.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "database_spec.h"

namespace racelens::dbwriter {

// Links the writer derives from the races: each horse's most recent race and
// each starter's previous race, both with the horse's finishing place in the
// position field. Explicit links in the description win.
struct DerivedLinks {
    std::map<uint32_t, ChartKey> lastRace;       // by horse number
    std::vector<std::vector<ChartKey>> previous;  // [race][starter], races as given
};
DerivedLinks DeriveLinks(const DatabaseSpec& db);

// folder ends with the folder separator and is created when missing.
void WriteHorseFiles(const std::string& folder, const DatabaseSpec& db);

// Overwrites bytes of a written file, for fixtures that need a broken field.
void PatchFile(const std::string& path, uint64_t offset, const std::vector<uint8_t>& bytes);
// Writes a whole file.
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace racelens::dbwriter
