/*
 * Turns bytes below 32 into spaces ahead of the code page 437 conversion, for single characters
 * and whole lines alike.
 */
#include "core/pane_text.h"

#include "cp437.h"

namespace racelens::workstation {

char32_t PaneCharacter(uint8_t byte) {
    return byte < 32 ? U' ' : Cp437ToUnicode(byte);
}

std::string PaneTextUtf8(std::string_view cp437) {
    std::string shown(cp437);
    for (char& c : shown)
        if (static_cast<uint8_t>(c) < 32) c = ' ';
    return Cp437ToUtf8(shown);
}

}  // namespace racelens::workstation
