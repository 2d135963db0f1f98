#include "formatters.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace racelens {
namespace {

// Sums of two figure values stay within a few hundred, but every int is
// accepted: the arithmetic is done wide so that x + 80 cannot overflow.
int64_t Clamp(int64_t v, int64_t low, int64_t high) {
    return std::clamp(v, low, high);
}

std::string ShiftedValueText(const uint8_t block[4]) {
    const unsigned w = static_cast<unsigned>(block[2] | (block[3] << 8));
    return std::to_string(w >> 2);
}

}  // namespace

std::string TimeText(uint16_t hundredths) {
    // Seconds in whole hundredths, so no rounding can creep into the text.
    const unsigned rest = hundredths % 6000u;
    const unsigned seconds = rest / 100;
    const unsigned fraction = rest % 100;
    std::string text(7, ' ');
    // 48 + minutes: ten minutes or more run past the digits (":" for ten).
    text[0] = static_cast<char>(48 + hundredths / 6000);
    text[1] = ':';
    text[2] = static_cast<char>('0' + seconds / 10);
    text[3] = static_cast<char>('0' + seconds % 10);
    text[4] = '.';
    text[5] = static_cast<char>('0' + fraction / 10);
    text[6] = static_cast<char>('0' + fraction % 10);
    if (text[0] == '0') text[0] = ' ';
    return text;
}

int FigureValue(uint8_t b) {
    return b <= kHighestFigureByte ? b - 120 : 255;
}

std::optional<int> FigureValueSum(uint8_t raceByte, uint8_t starterByte) {
    if (raceByte > kHighestFigureByte || starterByte > kHighestFigureByte) return std::nullopt;
    return FigureValue(raceByte) + FigureValue(starterByte);
}

int Figure(int x) {
    return static_cast<int>(Clamp((int64_t{x} + 80) / 4, 0, 60));
}

int Inverted120Figure(int x) {
    return static_cast<int>(120 - Clamp((int64_t{x} + 80) / 2, 0, 120));
}

int Inverted240Figure(int x) {
    return static_cast<int>(240 - Clamp(int64_t{x} + 80, 0, 240));
}

std::string TwoDigitFigureText(int v) {
    std::string text = std::to_string(v);
    if (text.size() == 1) text.insert(text.begin(), '0');
    return text;
}

std::string ThreeColumnNumberText(int v) {
    return RightAlignedNumber(v, 3);
}

std::string RightAlignedNumber(long value, size_t width) {
    std::string text = std::to_string(value);
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

std::string RaceClassText(const uint8_t block[4]) {
    const uint8_t c = block[0];
    // A letter, then a number or a digit, cut to four characters.
    char letter;
    std::string rest;
    if (c & 0x01) {
        letter = 'M';
        rest = (c & 0xF8) ? std::string("SW") : ShiftedValueText(block);
    } else if (c & 0x02) {
        letter = 'H';
        rest = ShiftedValueText(block);
    } else {
        const int digit = (c >> 5) & 7;
        switch ((c >> 3) & 3) {
            case 1:
                letter = 'A';
                if (digit != 0) rest.push_back(static_cast<char>('0' + digit));
                break;
            case 2:
                letter = 'H';
                break;
            case 3:
                letter = 'S';
                if (digit != 0) rest.push_back(static_cast<char>('0' + digit));
                break;
            default:
                letter = 'C';
                rest = ShiftedValueText(block);
                break;
        }
    }
    std::string text(4, ' ');
    text[0] = letter;
    for (size_t i = 0; i < rest.size() && i < 3; ++i)
        text[i + 1] = rest[i];
    return text;
}

std::string FurlongsText(uint16_t yards) {
    // Tenths of a furlong are yards / 22. Where that is halfway between two
    // tenths, printf rounds the double nearest yards / 220 as it is: up when
    // the double lies above the halfway point (fma tells the side), to the
    // even tenth when it is the halfway point itself (0.75 is exact).
    long tenths = yards / 22;
    const int rest = yards % 22;
    if (rest > 11) {
        ++tenths;
    } else if (rest == 11) {
        const double side = std::fma(yards / 220.0, 220.0, -static_cast<double>(yards));
        if (side > 0 || (side == 0 && tenths % 2 == 1)) ++tenths;
    }
    const long whole = tenths / 10;
    std::string text = whole < 10 ? " " + std::to_string(whole) : std::to_string(whole);
    text += '.';
    text += static_cast<char>('0' + tenths % 10);
    return text;
}

}  // namespace racelens
