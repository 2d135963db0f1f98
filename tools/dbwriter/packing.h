// Packing names into the five-bit form of the index files.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace racelens::dbwriter {

// Packs up to chars characters of name (upper-cased, padded with spaces)
// into bytes bytes. Throws std::invalid_argument for a character that the
// five-bit alphabet cannot hold or a name that is too long.
std::string PackName(const std::string& name, size_t chars, size_t bytes);

// The bytes of a packed name, as a record's name field takes them.
template <size_t N>
std::array<uint8_t, N> PackedBytes(const std::string& packed) {
    std::array<uint8_t, N> bytes{};
    std::copy_n(packed.begin(), std::min(N, packed.size()), bytes.begin());
    return bytes;
}

// The name as the readers unpack it: upper case, padded with spaces.
std::string NormalName(const std::string& name, size_t chars);

}  // namespace racelens::dbwriter
