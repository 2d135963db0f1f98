// Code page 437 at the edge: screens and records hold code page 437 bytes;
// they become Unicode only when shown.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace racelens {

// The Unicode character of a byte: below 127 the byte itself, 127 the house
// symbol (U+2302), 128 to 255 the characters of code page 437.
char32_t Cp437ToUnicode(uint8_t b);
std::string Cp437ToUtf8(std::string_view bytes);
// Appends the UTF-8 form of bytes to out, whose room is kept between calls.
void AppendCp437AsUtf8(std::string& out, std::string_view bytes);

}  // namespace racelens
