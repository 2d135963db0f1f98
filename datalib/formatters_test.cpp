/*
 * Checks the text and number formatters in two ways: tables of worked values pin down single
 * edges, and loops run whole input ranges against a second calculation or the C library's printf.
 * The tests share no state, so they can run in any order. The longest loops use ASSERT, which ends
 * a test at the first wrong value; the short tables mostly use EXPECT, so that one run reports
 * each wrong row.
 */
#include "formatters.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace racelens {
namespace {

TEST(TimeText, KnownTimes) {
    struct Case {
        uint16_t t;
        const char* text;
    };
    // 65535 is 10 minutes and 5535 hundredths: character 48 + 10 is ':', hence "::55.35". 5999 and
    // 6000 lie on either side of the first full minute, where the leading space gives way to a
    // digit.
    const Case cases[] = {
        {7240, "1:12.40"},  {5840, " :58.40"},  {507, " :05.07"},
        {0, " :00.00"},     {6000, "1:00.00"},  {5999, " :59.99"},
        {59999, "9:59.99"}, {60000, "::00.00"}, {65535, "::55.35"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeText(c.t), c.text) << c.t;
}

TEST(TimeText, ReadsBackAsTheSameHundredthsForEveryTime) {
    // The counter is wider than the argument, since a 16-bit one would wrap at 65535 and never end
    // the loop.
    for (uint32_t t = 0; t <= 0xFFFF; ++t) {
        const std::string text = TimeText(static_cast<uint16_t>(t));
        ASSERT_EQ(text.size(), 7u) << t;
        ASSERT_EQ(text[1], ':') << t;
        ASSERT_EQ(text[4], '.') << t;
        // A space stands for no minutes. Ten minutes read back as ':' - '0', which is 10, so 60000
        // and up need no case of their own.
        const unsigned minutes = text[0] == ' ' ? 0u : static_cast<unsigned>(text[0] - '0');
        const unsigned seconds = static_cast<unsigned>((text[2] - '0') * 10 + (text[3] - '0'));
        const unsigned fraction = static_cast<unsigned>((text[5] - '0') * 10 + (text[6] - '0'));
        ASSERT_LT(seconds, 60u) << t;
        ASSERT_EQ(minutes * 6000 + seconds * 100 + fraction, t) << text;
    }
}

TEST(FigureValue, EveryByte) {
    for (int b = 0; b <= 255; ++b)
        EXPECT_EQ(FigureValue(static_cast<uint8_t>(b)), b <= 240 ? b - 120 : 255) << b;
    EXPECT_EQ(FigureValue(0), -120);
    EXPECT_EQ(FigureValue(240), 120);
    EXPECT_EQ(FigureValue(241), 255);
}

TEST(FigureValueSum, NoneWhenEitherByteHasNoValue) {
    struct Case {
        const char* what;
        uint8_t raceByte;
        uint8_t starterByte;
        std::optional<int> sum;
    };
    // 130 gives 10 and 100 gives -20, hence -10. Byte 241 is the first without a value; adding its
    // 255 to the 10 of byte 130 would give 265, which looks like a very high sum.
    const Case cases[] = {
        {"both at the bottom", 0, 0, -240},
        {"both at the top", 240, 240, 240},
        {"a race value and a starter value", 130, 100, -10},
        {"a starter byte of 241", 130, 241, std::nullopt},
        {"a starter byte of 255", 130, 255, std::nullopt},
        {"a race byte of 241", 241, 130, std::nullopt},
        {"both without value", 255, 255, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FigureValueSum(c.raceByte, c.starterByte), c.sum) << c.what;
}

TEST(Figures, KnownSums) {
    struct Case {
        int x;
        int figure;
        int inverted120;
        int inverted240;
    };
    // -77 leaves 3 after adding 80: 3 / 4 is 0, 120 - 3 / 2 is 119 and 240 - 3 is 237. Sums below
    // -80 are held at the end of the scale, as are those above 160.
    const Case cases[] = {
        {-80, 0, 120, 240}, {160, 60, 0, 0},    {161, 60, 0, 0},    {-84, 0, 120, 240},
        {0, 20, 80, 160},   {-83, 0, 120, 240}, {-81, 0, 120, 240}, {-77, 0, 119, 237},
        {-76, 1, 118, 236}, {1, 20, 80, 159},   {3, 20, 79, 157},   {255 + 120, 60, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Figure(c.x), c.figure) << c.x;
        EXPECT_EQ(Inverted120Figure(c.x), c.inverted120) << c.x;
        EXPECT_EQ(Inverted240Figure(c.x), c.inverted240) << c.x;
    }
}

TEST(Figures, StayInRangeAndInOrderForAnySum) {
    int previous[3] = {Figure(INT_MIN), Inverted120Figure(INT_MIN), Inverted240Figure(INT_MIN)};
    EXPECT_EQ(previous[0], 0);
    EXPECT_EQ(previous[1], 120);
    EXPECT_EQ(previous[2], 240);
    for (int x = -100000; x <= 100000; ++x) {
        const int now[3] = {Figure(x), Inverted120Figure(x), Inverted240Figure(x)};
        ASSERT_TRUE(now[0] >= 0 && now[0] <= 60) << x;
        ASSERT_TRUE(now[1] >= 0 && now[1] <= 120) << x;
        ASSERT_TRUE(now[2] >= 0 && now[2] <= 240) << x;
        // Figure rises with the sum while both inverted scales fall. Equal neighbours are allowed
        // because up to four sums share a value even inside the range.
        ASSERT_GE(now[0], previous[0]) << x;
        ASSERT_LE(now[1], previous[1]) << x;
        ASSERT_LE(now[2], previous[2]) << x;
        std::copy(now, now + 3, previous);
    }
    // INT_MAX + 80 does not fit an int, so these hold only while the addition is done in 64 bits.
    EXPECT_EQ(Figure(INT_MAX), 60);
    EXPECT_EQ(Inverted120Figure(INT_MAX), 0);
    EXPECT_EQ(Inverted240Figure(INT_MAX), 0);
}

TEST(NumberTexts, TwoDigitAndThreeColumn) {
    struct Case {
        int v;
        const char* twoDigit;
        const char* threeColumn;
    };
    const Case cases[] = {
        {7, "07", "  7"},
        {0, "00", "  0"},
        {60, "60", " 60"},
        {-5, "-5", " -5"},
        {100, "100", "100"},
        {45, "45", " 45"},
        {120, "120", "120"},
        {-12, "-12", "-12"},
        {1000, "1000", "1000"},
        {-120, "-120", "-120"},
        {INT_MIN, "-2147483648", "-2147483648"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TwoDigitFigureText(c.v), c.twoDigit) << c.v;
        EXPECT_EQ(ThreeColumnNumberText(c.v), c.threeColumn) << c.v;
    }
}

TEST(RaceClassText, KnownClasses) {
    struct Case {
        uint8_t c;
        uint16_t w;
        const char* text;
    };
    // Bit 0 is tested before bit 1, so class 3 is an M. 0x68 has 1 in bits 3-4 and 3 in bits 5-7,
    // giving A3. 6000 >> 2 is 1500, cut to 150; 65535 >> 2 is 16383, cut to 163.
    const Case cases[] = {
        {1, 100, "M25 "},   {9, 100, "MSW "},   {0x81, 0, "MSW "}, {1, 3, "M0  "},
        {2, 1000, "H250"},  {3, 1000, "M250"},  {0, 6000, "C150"}, {0x68, 0, "A3  "},
        {0x08, 0, "A   "},  {0x38, 0, "S1  "},  {0x18, 0, "S   "}, {0xF8, 0, "S7  "},
        {0x10, 0, "H   "},  {0, 65535, "C163"}, {0, 0, "C0  "},    {0xE0, 400, "C100"},
        {2, 65535, "H163"}, {1, 65535, "M163"},
    };
    for (const Case& c : cases) {
        const uint8_t block[4] = {c.c, 0, static_cast<uint8_t>(c.w & 0xFF),
                                  static_cast<uint8_t>(c.w >> 8)};
        EXPECT_EQ(RaceClassText(block), c.text) << int(c.c) << " " << c.w;
    }
}

TEST(RaceClassText, FourCharactersAndTheSecondByteNeverCounts) {
    // Shifted right by two, 399 and 400 become 99 and 100, 39999 and 40000 become 9999 and 10000:
    // neighbours between which the number gains a digit.
    const uint16_t values[] = {0, 3, 4, 399, 400, 6000, 39999, 40000, 65535};
    for (int c = 0; c <= 255; ++c) {
        for (const uint16_t w : values) {
            uint8_t block[4] = {static_cast<uint8_t>(c), 0, static_cast<uint8_t>(w & 0xFF),
                                static_cast<uint8_t>(w >> 8)};
            const std::string text = RaceClassText(block);
            ASSERT_EQ(text.size(), 4u) << c << " " << w;
            for (const int second : {0x01, 0x7F, 0xFF}) {
                block[1] = static_cast<uint8_t>(second);
                ASSERT_EQ(RaceClassText(block), text) << c << " " << w << " " << second;
            }
        }
    }
}

TEST(FurlongsText, AsPrintfGivesThem) {
    // Every distance a header can hold, the halfway cases among them.
    for (uint32_t yards = 0; yards <= 0xFFFF; ++yards) {
        // 165 yards are exactly 0.75 and go to the even tenth, 0.8; 55 yards are exactly 0.25 and
        // go to 0.2. Rounding halves up would fail on the second.
        char expected[16];
        std::snprintf(expected, sizeof expected, "%4.1f", yards / 220.0);
        ASSERT_EQ(FurlongsText(static_cast<uint16_t>(yards)), expected) << yards << " yards";
    }
}

TEST(Formatters, RightAlignedNumberAgainstPrintf) {
    struct Case {
        const char* what;
        long value;
        size_t width;
    };
    const Case cases[] = {
        {"narrower than the field", 7, 3},
        {"as wide as the field", 123, 3},
        {"wider: kept whole", 12345, 2},
        {"negative", -13, 4},
        {"no field", 9, 0},
        {"zero", 0, 2},
    };
    for (const Case& c : cases) {
        char printed[32];
        std::snprintf(printed, sizeof printed, "%*ld", static_cast<int>(c.width), c.value);
        EXPECT_EQ(RightAlignedNumber(c.value, c.width), printed) << c.what;
    }
}

}  // namespace
}  // namespace racelens
