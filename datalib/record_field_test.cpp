/*
 * Writes values through fields into an eight-byte record and reads them back; the integer and run
 * tests also compare the raw bytes, so a byte swap made alike in Put and Get would still show.
 */
#include "record_field.h"

#include <gtest/gtest.h>

namespace racelens {
namespace {

using Record8 = std::array<uint8_t, 8>;

Record8 Filled(uint8_t value) {
    Record8 record;
    record.fill(value);
    return record;
}

TEST(RecordField, IntegersInBothByteOrders) {
    // No value written here contains 0xEE, so a write outside the fields would show.
    Record8 record = Filled(0xEE);
    Le16At<1>::Put(record, 0x1234);
    Be16At<3>::Put(record, 0x1234);
    EXPECT_EQ(record, (Record8{0xEE, 0x34, 0x12, 0x12, 0x34, 0xEE, 0xEE, 0xEE}));
    EXPECT_EQ(Le16At<1>::Get(record), 0x1234);
    EXPECT_EQ(Be16At<3>::Get(record), 0x1234);

    record = Filled(0xEE);
    Le32At<0>::Put(record, 0x01020304);
    Be32At<4>::Put(record, 0x01020304);
    EXPECT_EQ(record, (Record8{4, 3, 2, 1, 1, 2, 3, 4}));
    EXPECT_EQ(Le32At<0>::Get(record), 0x01020304u);
    EXPECT_EQ(Be32At<4>::Get(record), 0x01020304u);

    Le32SignedAt<4>::Put(record, -2);
    EXPECT_EQ(record, (Record8{4, 3, 2, 1, 0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(Le32SignedAt<4>::Get(record), -2);
}

TEST(RecordField, BitsReadAndWriteOnlyTheirOwn) {
    using Word = Le16At<2>;
    using Middle = BitsOf<Word, 4, 6>;  // bits 4-9
    Record8 record = Filled(0xFF);
    EXPECT_EQ(Middle::Get(record), 0x3F);
    Middle::Put(record, 0x15);  // 010101
    // The mask 0x03F0 leaves 0xFC0F of the word, and 0x15 shifted by four adds 0x0150.
    EXPECT_EQ(Word::Get(record), 0xFD5F);
    EXPECT_EQ(Middle::Get(record), 0x15);
    Middle::Put(record, 0xFFC0);  // wider than the bits: only the six count
    // The low six bits of 0xFFC0 are zero, so the field is cleared.
    EXPECT_EQ(Word::Get(record), 0xFC0F);
    EXPECT_EQ(record[0], 0xFF);
    EXPECT_EQ(record[4], 0xFF);
}

TEST(RecordField, RunsOfBytes) {
    using Run = BytesAt<5, 3>;
    Record8 record = Filled(0);
    // 5 + 3 = 8, so the run ends exactly at the record's end, the furthest the compile-time check
    // allows.
    Run::Put(record, {7, 8, 9});
    EXPECT_EQ(record, (Record8{0, 0, 0, 0, 0, 7, 8, 9}));
    EXPECT_EQ(Run::Get(record), (std::array<uint8_t, 3>{7, 8, 9}));
    Run::Fill(record, 0xAB);
    EXPECT_EQ(record, (Record8{0, 0, 0, 0, 0, 0xAB, 0xAB, 0xAB}));
}

}  // namespace
}  // namespace racelens
