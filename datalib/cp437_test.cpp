#include "cp437.h"

#include <string>

#include <gtest/gtest.h>

namespace racelens {
namespace {

TEST(Cp437, LowerHalfIsAsciiAndDeleteIsTheHouse) {
    for (int b = 0; b < 127; ++b)
        EXPECT_EQ(Cp437ToUnicode(static_cast<uint8_t>(b)), char32_t(b));
    EXPECT_EQ(Cp437ToUnicode(127), U'\u2302');
}

TEST(Cp437, KnownCharacters) {
    struct Case {
        uint8_t code;
        char32_t unicode;
    };
    const Case cases[] = {
        // Box lines of the console tool.
        {179, U'\u2502'},
        {180, U'\u2524'},
        {191, U'\u2510'},
        {192, U'\u2514'},
        {193, U'\u2534'},
        {194, U'\u252C'},
        {195, U'\u251C'},
        {196, U'\u2500'},
        {217, U'\u2518'},
        {218, U'\u250C'},
        // Letters and signs.
        {128, U'\u00C7'},
        {130, U'\u00E9'},
        {142, U'\u00C4'},
        {154, U'\u00DC'},
        {165, U'\u00D1'},
        {225, U'\u00DF'},
        {158, U'\u20A7'},
        {248, U'\u00B0'},
        {255, U'\u00A0'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Cp437ToUnicode(c.code), c.unicode) << int(c.code);
}

TEST(Cp437, UpperHalfAsUtf8) {
    // Codes 128 to 255 in order; the last is the no-break space.
    const std::string expected =
        "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
        "áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
        "└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
        "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■"
        "\xC2\xA0";
    std::string upper;
    for (int b = 128; b < 256; ++b)
        upper.push_back(static_cast<char>(b));
    EXPECT_EQ(Cp437ToUtf8(upper), expected);
}

TEST(Cp437, MixedStringExactBytes) {
    // A box corner and line, plain text, a NUL kept in place, the house, é and 255.
    const std::string_view screen("\xDA\xC4 A\0\x7F\x82\xFF", 8);
    const std::string expected(
        "\xE2\x94\x8C"
        "\xE2\x94\x80"
        " A\0"
        "\xE2\x8C\x82"
        "\xC3\xA9"
        "\xC2\xA0",
        16);
    EXPECT_EQ(Cp437ToUtf8(screen), expected);
    EXPECT_EQ(Cp437ToUtf8(""), "");
}

TEST(Cp437, LinesOfEveryLengthConvertCharacterByCharacter) {
    // Plain runs of every length around a word's eight bytes, with codes
    // above 127 at each place, appended after what the text already holds.
    for (size_t length = 0; length < 30; ++length) {
        for (size_t at = 0; at <= length; ++at) {
            std::string line(length, 'x');
            if (at < length) line[at] = '\xC4';
            std::string expected = "kept";
            for (const char c : line)
                expected += Cp437ToUtf8(std::string_view(&c, 1));
            std::string out = "kept";
            AppendCp437AsUtf8(out, line);
            EXPECT_EQ(out, expected) << length << " " << at;
        }
    }
}

// UTF-8 of one character, written out from the encoding's bit layout.
std::string Utf8Of(char32_t u) {
    std::string out;
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
    return out;
}

// The conversion by its definition: one byte after the other.
std::string ByteByByte(std::string_view bytes) {
    std::string out;
    for (const char c : bytes)
        out += Utf8Of(Cp437ToUnicode(static_cast<uint8_t>(c)));
    return out;
}

TEST(Cp437, TheHouseAtEveryPlaceOfARun) {
    using namespace std::literals;
    // Unknown jockeys and trainers are names of characters 127, in runs long
    // enough for the eight-byte steps; the fill around the 127 is repeated
    // to the run's length.
    struct Case {
        const char* what;
        std::string_view fill;
    };
    const Case cases[] = {
        {"plain letters", "doe jane "sv},
        {"the plain bytes next to 127, a NUL among them", "~ }\0"sv},
        {"upper-half bytes", "\xB3\xC4\x80\xFF"sv},
        {"plain and upper-half bytes mixed",
         "ab\xB3"
         "cdefgh\xC4"
         "ij"sv},
        {"other bytes 127", "\x7F"sv},
        {"127 among plain bytes", "\x7F\x7E\x7F\x01 "sv},
    };
    for (const Case& c : cases) {
        for (size_t length = 1; length <= 24; ++length) {
            for (size_t at = 0; at < length; ++at) {
                std::string run;
                while (run.size() < length)
                    run += c.fill[run.size() % c.fill.size()];
                run[at] = '\x7F';
                std::string out = "kept";
                AppendCp437AsUtf8(out, run);
                ASSERT_EQ(out, "kept" + ByteByByte(run))
                    << c.what << ": " << length << " bytes, 127 at " << at;
                ASSERT_EQ(Cp437ToUtf8(run), ByteByByte(run))
                    << c.what << ": " << length << " bytes, 127 at " << at;
            }
        }
    }
}

TEST(Cp437, UnknownPersonsShowAsHouses) {
    for (const size_t width : {size_t{14}, size_t{24}, size_t{48}}) {
        std::string houses;
        for (size_t i = 0; i < width; ++i)
            houses += "\u2302";
        EXPECT_EQ(Cp437ToUtf8(std::string(width, '\x7F')), houses) << width;
    }
}

}  // namespace
}  // namespace racelens
