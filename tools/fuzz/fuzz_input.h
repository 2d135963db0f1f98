// The fuzz input's layout: the twelve database files and a tail of query
// bytes, separated by a two-byte marker, so that mutations of one file
// leave the others in place.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "database_files.h"

namespace racelens::fuzz {

// The order of the files in an input; the seeds are written in it.
inline constexpr const std::array<const char*, 12>& kFileNames = kDatabaseFiles;
inline constexpr std::string_view kMarker = "\xF0\x0D";

// Parts of the input: the files in kFileNames order (missing ones empty),
// then the query bytes.
std::vector<std::string_view> SplitInput(std::string_view input);
std::string JoinInput(const std::vector<std::string>& files, const std::string& query);

}  // namespace racelens::fuzz
