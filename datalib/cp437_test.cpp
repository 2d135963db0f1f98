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
    // Plain runs of every length around a word's eight bytes, with a code
    // above 127 or the house (127, a name's character) at each place,
    // appended after what the text already holds.
    for (const char special : {'\xC4', '\x7F'}) {
        for (size_t length = 0; length < 30; ++length) {
            for (size_t at = 0; at <= length; ++at) {
                std::string line(length, 'x');
                if (at < length) line[at] = special;
                std::string expected = "kept";
                for (const char c : line)
                    expected += Cp437ToUtf8(std::string_view(&c, 1));
                std::string out = "kept";
                AppendCp437AsUtf8(out, line);
                EXPECT_EQ(out, expected) << int(special) << " " << length << " " << at;
            }
        }
    }
}

}  // namespace
}  // namespace racelens
