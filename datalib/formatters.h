// Turns a race's final time, figure bytes and race class into the
// fixed-width texts and numbers of the views and the console tool.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace racelens {

std::string TimeText(uint16_t hundredths);  // «1:12.40», « :58.40»
// A figure byte above this has no value.
inline constexpr uint8_t kHighestFigureByte = 240;

int FigureValue(uint8_t b);  // b - 120, or 255 for no figure
// The figure values of a race figure byte and a starter figure byte added,
// or none when either byte has no value: such a figure is not drawn at all,
// where the 255 of FigureValue would take it to the top of the scale.
std::optional<int> FigureValueSum(uint8_t raceByte, uint8_t starterByte);
int Figure(int x);  // (x + 80) / 4 within 0..60
int Inverted120Figure(int x);
int Inverted240Figure(int x);
std::string TwoDigitFigureText(int v);     // «07», «-5», «100»
std::string ThreeColumnNumberText(int v);  // « 45»
// value right-aligned in width columns; a wider value is kept whole.
std::string RightAlignedNumber(long value, size_t width);
// A distance in furlongs with one decimal, right-aligned in 4 columns, as
// printf's "%4.1f" gives yards / 220 (1320 yards: « 6.0»), on every platform.
std::string FurlongsText(uint16_t yards);
// Class byte, a second byte, a 16-bit value stored low byte first.
std::string RaceClassText(const uint8_t block[4]);  // «C150», «MSW »

}  // namespace racelens
