// The character filter of the name entry field, run for every character
// that enters it by the keyboard, an input method or a drop.
#pragma once

#include <cstdint>

namespace racelens::workstation {

enum class CharacterAction {
    kDrop,
    kLookUp,       // Enter: the focus moves on, which starts the lookup
    kCloseWindow,  // Escape
    kTabMessage,   // Tab: a message, then the character goes on to the field
    kPass,         // the field takes FilteredCharacter::character
};

struct FilteredCharacter {
    CharacterAction action = CharacterAction::kDrop;
    char32_t character = 0;  // upper-cased for kPass and kTabMessage
};

// Letters (upper-cased), "@", "-", ".", "'", space and character 127 pass,
// as do characters below 32 (Backspace among them); anything else is dropped.
FilteredCharacter FilterCharacter(char32_t typed);

}  // namespace racelens::workstation
