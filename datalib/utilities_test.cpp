/*
 * Tests the date, key, name and text helpers against sources that do not share their arithmetic:
 * the calendar of std::chrono, a bit-by-bit name decoder, and values written out by hand. Some
 * tests walk a whole input range, as with the 65536 day numbers, 128 tracks and 32 name codes;
 * packed names are checked on fixed patterns and repeatable pseudo-random bytes. Unpacked and
 * ByTheBits are helpers for the name tests, and no test depends on another.
 */
#include "utilities.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include <gtest/gtest.h>

#include "charts.h"

namespace racelens {
namespace {

using namespace std::chrono;

constexpr sys_days kDayZero = sys_days{year{1973} / November / 28};

TEST(DayNumbers, EveryDayMatchesTheCivilCalendarBothWays) {
    // A 32-bit counter is needed: a uint16_t would wrap from 65535 to 0 and the loop would never
    // end.
    for (uint32_t n = 0; n <= 0xFFFF; ++n) {
        const year_month_day civil{kDayZero + days{n}};
        const CalendarDate date = DayToDate(static_cast<uint16_t>(n));
        ASSERT_EQ(date.year, static_cast<int>(civil.year())) << "day " << n;
        ASSERT_EQ(date.month, static_cast<unsigned>(civil.month())) << "day " << n;
        ASSERT_EQ(date.day, static_cast<unsigned>(civil.day())) << "day " << n;
        ASSERT_EQ(DateToDay(date.month, date.day, date.year), n);
    }
}

TEST(DayNumbers, KnownDates) {
    struct Case {
        uint16_t day;
        CalendarDate date;
    };
    // Days 9589 and 9590 step over the leap day of 2000, a century year that has one; 65535 is the
    // last day number.
    const Case cases[] = {
        {0, {11, 28, 1973}},  {16868, {2, 3, 2020}}, {9589, {2, 29, 2000}},
        {9590, {3, 1, 2000}}, {65535, {5, 3, 2153}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DayToDate(c.day), c.date) << c.day;
        EXPECT_EQ(DateToDay(c.date.month, c.date.day, c.date.year), c.day) << c.day;
    }
}

TEST(DayNumbers, DateSerialOffset) {
    // 30 December 1899 plus 26996 days is 28 November 1973.
    EXPECT_EQ(DayOfDateSerial(26996), 0);
    EXPECT_EQ(DayOfDateSerial(26996 + 16868), 16868);
}

TEST(DateTexts, LongAndShort) {
    struct Case {
        uint16_t day;
        const char* longText;
        const char* shortText;
    };
    // Day 7 returns to Wednesday and needs a leading zero; in the short text 65535 loses its
    // century and reads 53.
    const Case cases[] = {
        {0, "Wed 28-Nov-1973", "28Nov73"},
        {7, "Wed 05-Dec-1973", "05Dec73"},
        {16868, "Mon 03-Feb-2020", "03Feb20"},
        {65535, "Thu 03-May-2153", "03May53"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LongDateText(c.day), c.longText);
        EXPECT_EQ(ShortDateText(c.day), c.shortText);
    }
    // The short text is the long text's day, month and last two digits of
    // the year, on every day number.
    for (uint32_t day = 0; day <= 0xFFFF; ++day) {
        // In the long text the day starts at 4, the month at 7 and the year at 11, so its last two
        // digits are at 13.
        const std::string text = LongDateText(static_cast<uint16_t>(day));
        ASSERT_EQ(ShortDateText(static_cast<uint16_t>(day)),
                  text.substr(4, 2) + text.substr(7, 3) + text.substr(13, 2))
            << day;
    }
}

TEST(RaceKeys, SplitAndText) {
    // All bits set gives the largest value of each field: 7, 4 and 5 bits.
    EXPECT_EQ(SplitRaceKey(0xFFFF), (RaceKeyParts{127, 15, 31}));
    EXPECT_EQ(TrackOfKeyField(1), 64);
    EXPECT_EQ(TrackOfKeyField(2), 1);
    EXPECT_EQ(TrackOfKeyField(0x81), 64);  // only the low 7 bits count
    for (uint16_t track = 0; track < 128; ++track) {
        // Nonzero race and position show that the track's bits do not spill into them.
        const uint16_t key = MakeRaceKey(track, 9, 4);
        EXPECT_EQ(SplitRaceKey(key), (RaceKeyParts{track, 9, 4}));
        // Bits 15-10 hold bits 5-0 of the track number.
        EXPECT_EQ(key >> 10, track & 0x3F);
    }
    // Made without a position, so its low bits are 0 and a position can be ORed in.
    const uint16_t race5Aqu = MakeRaceKey(2, 5);
    EXPECT_EQ(RaceKeyText(race5Aqu | 3), " 5Aqu3 ");
    EXPECT_EQ(RaceKeyText(race5Aqu | 12), " 5Aqu12");
    EXPECT_EQ(RaceKeyText(MakeRaceKey(1, 12)), "12APx0 ");
}

// Takes s by value because UnpackName overwrites its argument. The default capacity of 255 is
// above the 32-character cap, so it cuts nothing.
std::string Unpacked(std::string s, uint8_t count, uint8_t capacity = 255) {
    UnpackName(s, capacity, count);
    return s;
}

TEST(UnpackName, CodesAndFill) {
    EXPECT_EQ(Unpacked(std::string(16, '\0'), 24), std::string(24, ' '));
    EXPECT_EQ(Unpacked(std::string(16, '\xFF'), 24), std::string(24, '\x7F'));
    // Codes 0-7 then 8-15: 00000 00001 00010 00011 00100 00101 00110 00111.
    EXPECT_EQ(Unpacked(std::string("\x00\x44\x32\x14\xC7", 5), 8), std::string(" '-.@ABC", 8));
    // Z is 30 = 11110; a short string is padded with zero bytes, so spaces follow.
    EXPECT_EQ(Unpacked("\xF0", 3), "Z  ");
    EXPECT_EQ(Unpacked(std::string(40, '\xFF'), 40).size(), 32u);
    // 24 characters are decoded, then cut to the capacity of 10.
    EXPECT_EQ(Unpacked(std::string(16, '\0'), 24, 10).size(), 10u);
}

TEST(UnpackName, CodesAndCharactersMapBothWays) {
    for (int code = 0; code < 32; ++code) {
        // Shifting by 3 puts the code in the top five bits of the byte, where the first character
        // lies.
        const std::string c = Unpacked(std::string(1, static_cast<char>(code << 3)), 1);
        EXPECT_EQ(NameCodeOf(c[0]), code) << code;
    }
    for (char c : {'1', 'a', '!', '\x80', '\0'})
        EXPECT_EQ(NameCodeOf(c), -1) << int{c};
}

TEST(UnpackName, TwentyCharactersUseTheFirstHundredBits) {
    // Bits from 100 on are ones; the first twenty characters stay blank.
    std::string field(16, '\0');
    // Byte 12 holds bits 96 to 103, so 0x0F sets 100 to 103 and leaves the last bits of character
    // 19 clear.
    field[12] = '\x0F';
    for (int i = 13; i < 16; ++i)
        field[i] = '\xFF';
    EXPECT_EQ(Unpacked(field, 20), std::string(20, ' '));
    EXPECT_EQ(Unpacked(field, 24), std::string(20, ' ') + std::string(4, '\x7F'));
}

// UnpackName by its definition: the packed bytes, padded with zero bytes to
// count, read as one bit string, five bits a character.
std::string ByTheBits(std::string bytes, size_t count) {
    count = std::min<size_t>(count, 32);
    // One byte a character is more than the five bits needed, so bytes[bit / 8] stays in range.
    if (bytes.size() < count) bytes.resize(count, '\0');
    std::string name;
    for (size_t c = 0; c < count; ++c) {
        unsigned code = 0;
        for (size_t bit = 5 * c; bit < 5 * c + 5; ++bit)
            code = code << 1 | ((static_cast<unsigned char>(bytes[bit / 8]) >> (7 - bit % 8)) & 1);
        if (code == 31) {
            name += '\x7F';
        } else if (code >= 5) {
            name += static_cast<char>('A' + (code - 5));
        } else {
            name += " '-.@"[code];
        }
    }
    return name;
}

TEST(UnpackName, InPlaceGivesTheSameCharacters) {
    // Every field size and count the readers use and more, on bytes of every
    // value: the 24 characters of 15 bytes take a path of their own.
    std::vector<std::string> fields = {std::string(16, '\0'), std::string(16, '\xFF'),
                                       std::string(16, '\x55'), std::string(16, '\xAA')};
    // A fixed seed gives the same fields on each run, so a failure can be repeated.
    uint32_t seed = 99;
    for (int round = 0; round < 200; ++round) {
        std::string bytes(16, '\0');
        for (char& b : bytes) {
            seed = seed * 1103515245u + 12345u;
            // Higher bits are taken since the low bits of such a generator repeat quickly.
            b = static_cast<char>(seed >> 20);
        }
        fields.push_back(bytes);
    }
    for (const std::string& bytes : fields) {
        for (const size_t size :
             {size_t{0}, size_t{1}, size_t{10}, size_t{14}, size_t{15}, size_t{16}}) {
            const std::string field = bytes.substr(0, size);
            const auto* packed = reinterpret_cast<const uint8_t*>(field.data());
            // 33 goes one past the cap, and out still needs only 32 bytes.
            for (uint8_t count = 0; count <= 33; ++count) {
                const std::string expected = ByTheBits(field, count);
                char out[32];
                UnpackNameTo(packed, size, count, out);
                ASSERT_EQ(std::string(out, expected.size()), expected)
                    << size << " bytes, " << int{count} << " characters";
                ASSERT_EQ(Unpacked(field, count), expected)
                    << size << " bytes, " << int{count} << " characters";
                for (size_t i = 0; i < expected.size(); ++i)
                    ASSERT_EQ(PackedNameChar(packed, size, i), expected[i])
                        << size << " bytes, character " << i;
            }
        }
    }
}

TEST(TextHelpers, CaseAndPadding) {
    // Bytes above 127 are not ASCII letters and must stay as they are.
    const std::string mixed = "aZ9-\x81\xE1q";
    EXPECT_EQ(UpperText(mixed), "AZ9-\x81\xE1Q");
    EXPECT_EQ(LowerLetters(mixed), "az9-\x81\xE1q");
    EXPECT_EQ(RepeatChar(0, 'x'), "");
    EXPECT_EQ(RepeatChar(3, '\xC4'), "\xC4\xC4\xC4");
    EXPECT_EQ(PadToWidth(5, "GALLANT"), "GALLA");
    EXPECT_EQ(PadToWidth(5, "AB"), "AB   ");
    EXPECT_EQ(SignChar(-1), "-");
    EXPECT_EQ(SignChar(0), "+");
}

TEST(SurfaceAndCondition, Marks) {
    EXPECT_EQ(SurfaceMark(0), " ");
    EXPECT_EQ(SurfaceMark(1), "T");
    EXPECT_EQ(SurfaceMark(2), "i");
    EXPECT_EQ(SurfaceMark(3), "t");
    EXPECT_EQ(SurfaceMark(0x21), "*");
    // Bits 2 to 4 must not change the mark.
    EXPECT_EQ(SurfaceMark(0x1C | 2), "i");
    EXPECT_EQ(ConditionWord(0, 0), "fast");
    EXPECT_EQ(ConditionWord(0, 3), "mud ");
    EXPECT_EQ(ConditionWord(0, 7), "wfst");
    EXPECT_EQ(ConditionWord(1, 0), "firm");
    EXPECT_EQ(ConditionWord(1, 5), "-5->");
    // Code 9 keeps its low three bits, 1.
    EXPECT_EQ(ConditionWord(1, 9), "good");
}

}  // namespace
}  // namespace racelens
