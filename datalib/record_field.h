// A field of a fixed-size record of the racing database: where it stands,
// how wide it is, in which byte order it is stored, and which of its bits a
// value takes. The readers' headers state each record's layout once with
// these; readers, writer and views read and write records through them and
// never index raw bytes. A field that does not fit in the record it is used
// on does not compile.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "byte_order.h"

namespace racelens {

enum class ByteOrder { kLowFirst, kHighFirst };

// An integer of one, two or four bytes at offset, read and written whole.
template <typename T, size_t kOffset, ByteOrder kOrder = ByteOrder::kLowFirst>
struct IntField {
    static_assert(sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4);
    using Value = T;
    static constexpr size_t offset = kOffset;
    static constexpr size_t width = sizeof(T);

    template <size_t N>
    static T Get(const std::array<uint8_t, N>& record) {
        static_assert(kOffset + width <= N, "field beyond the end of the record");
        const uint8_t* p = record.data() + kOffset;
        if constexpr (width == 1) {
            return static_cast<T>(p[0]);
        } else if constexpr (width == 2) {
            if constexpr (kOrder == ByteOrder::kLowFirst) return static_cast<T>(ReadLE16(p));
            return static_cast<T>(ReadBE16(p));
        } else {
            if constexpr (kOrder == ByteOrder::kLowFirst) return static_cast<T>(ReadLE32(p));
            return static_cast<T>(ReadBE32(p));
        }
    }

    template <size_t N>
    static void Put(std::array<uint8_t, N>& record, T value) {
        static_assert(kOffset + width <= N, "field beyond the end of the record");
        uint8_t* p = record.data() + kOffset;
        if constexpr (width == 1) {
            p[0] = static_cast<uint8_t>(value);
        } else if constexpr (width == 2) {
            const auto v = static_cast<uint16_t>(value);
            if constexpr (kOrder == ByteOrder::kLowFirst) {
                WriteLE16(p, v);
            } else {
                WriteBE16(p, v);
            }
        } else {
            const auto v = static_cast<uint32_t>(value);
            if constexpr (kOrder == ByteOrder::kLowFirst) {
                WriteLE32(p, v);
            } else {
                WriteBE32(p, v);
            }
        }
    }
};

template <size_t kOffset>
using ByteAt = IntField<uint8_t, kOffset>;
template <size_t kOffset>
using Le16At = IntField<uint16_t, kOffset, ByteOrder::kLowFirst>;
template <size_t kOffset>
using Le32At = IntField<uint32_t, kOffset, ByteOrder::kLowFirst>;
template <size_t kOffset>
using Le32SignedAt = IntField<int32_t, kOffset, ByteOrder::kLowFirst>;
template <size_t kOffset>
using Be16At = IntField<uint16_t, kOffset, ByteOrder::kHighFirst>;
template <size_t kOffset>
using Be32At = IntField<uint32_t, kOffset, ByteOrder::kHighFirst>;

// Bits shift to shift + count - 1 of an integer field. Writing one keeps the
// field's other bits.
template <typename Field, unsigned kShift, unsigned kCount>
struct BitsOf {
    using Value = typename Field::Value;
    static_assert(kShift + kCount <= 8 * sizeof(Value));
    static constexpr auto mask = static_cast<Value>(((uint64_t{1} << kCount) - 1) << kShift);

    template <size_t N>
    static Value Get(const std::array<uint8_t, N>& record) {
        return static_cast<Value>((Field::Get(record) & mask) >> kShift);
    }

    template <size_t N>
    static void Put(std::array<uint8_t, N>& record, Value value) {
        const auto kept = static_cast<Value>(Field::Get(record) & ~mask);
        Field::Put(record, static_cast<Value>(kept | ((value << kShift) & mask)));
    }
};

// A run of count bytes at offset, taken as they stand.
template <size_t kOffset, size_t kCount>
struct BytesAt {
    static constexpr size_t offset = kOffset;
    static constexpr size_t width = kCount;
    using Value = std::array<uint8_t, kCount>;

    template <size_t N>
    static Value Get(const std::array<uint8_t, N>& record) {
        static_assert(kOffset + kCount <= N, "field beyond the end of the record");
        Value value;
        std::copy_n(record.begin() + kOffset, kCount, value.begin());
        return value;
    }
    template <size_t N>
    static void Put(std::array<uint8_t, N>& record, const Value& value) {
        static_assert(kOffset + kCount <= N, "field beyond the end of the record");
        std::copy(value.begin(), value.end(), record.begin() + kOffset);
    }
    // Fills the run with one byte value.
    template <size_t N>
    static void Fill(std::array<uint8_t, N>& record, uint8_t value) {
        static_assert(kOffset + kCount <= N, "field beyond the end of the record");
        std::fill_n(record.begin() + kOffset, kCount, value);
    }
};

}  // namespace racelens
