// Packing names into the five-bit form of the index files.
#pragma once

#include <cstddef>
#include <string>

namespace racelens::dbwriter {

// Packs up to chars characters of name (upper-cased, padded with spaces)
// into bytes bytes. Throws std::invalid_argument for a character that the
// five-bit alphabet cannot hold or a name that is too long.
std::string PackName(const std::string& name, size_t chars, size_t bytes);

// The name as the readers unpack it: upper case, padded with spaces.
std::string NormalName(const std::string& name, size_t chars);

}  // namespace racelens::dbwriter
