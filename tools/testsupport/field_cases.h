// Test support: a record layout checked as the format states it, each field
// read from its own bytes at its offset, among bytes that would show if the
// field were read from elsewhere.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace racelens::testing {

template <size_t N>
struct FieldCase {
    const char* what;
    size_t offset;
    std::vector<uint8_t> stored;
    std::function<int64_t(const std::array<uint8_t, N>&)> read;
    int64_t value;
};

template <size_t N>
void ExpectFieldsRead(const std::vector<FieldCase<N>>& cases) {
    for (const FieldCase<N>& c : cases) {
        std::array<uint8_t, N> record;
        record.fill(0xAA);
        ASSERT_LE(c.offset + c.stored.size(), N) << c.what;
        std::copy(c.stored.begin(), c.stored.end(), record.begin() + c.offset);
        EXPECT_EQ(c.read(record), c.value) << c.what;
    }
}

// A run of bytes as one number, the first byte highest.
template <size_t N>
int64_t BytesAsNumber(const std::array<uint8_t, N>& bytes) {
    int64_t n = 0;
    for (uint8_t b : bytes)
        n = n << 8 | b;
    return n;
}

}  // namespace racelens::testing
