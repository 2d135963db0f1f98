// What the keys of the name entry field do: the key table, looked up for
// every key that goes down, and the character filter, run for every
// character typed. Keys are the operating system's virtual key codes.
#pragma once

#include <cstdint>

namespace racelens::workstation {

namespace vk {
inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kEnter = 13;
inline constexpr int kShift = 16;
inline constexpr int kEscape = 27;
inline constexpr int kHome = 36;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kF1 = 112;  // F1 to F12 are 112 to 123
}  // namespace vk

enum class KeyAction {
    kNone,
    kHistoryWindow,  // Enter: the history window, when its conditions hold
    kHomeMessage,
    kLeft,   // walk back, or the previous race of the card
    kUp,     // back along the race list
    kRight,  // walk forward, or the next race of the card
    kDown,   // on along the race list
    kPrinterSetup,
    kPrint,
    kChartBrowser,
    kWebLinks,
    kConditionBooks,
    kTrainerView,
    kJockeyView,
};

KeyAction KeyActionOf(int virtualKey);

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
