// A line of the text pane as people and tools read it: its code page 437
// bytes become Unicode only here, and control characters, which would break
// the line in two for whoever reads it, read as spaces.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace racelens::workstation {

// The character a byte shows as in the pane.
char32_t PaneCharacter(uint8_t byte);

// The line's text in UTF-8, one character for each byte.
std::string PaneTextUtf8(std::string_view cp437);

}  // namespace racelens::workstation
