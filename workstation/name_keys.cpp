/*
 * Decides what a key or a typed character means, without touching any window or state. Enter is
 * known to both functions: as a key it may open the history window, and if it does not, its
 * character starts the lookup. Tab and Escape act only as characters.
 */
#include "name_keys.h"

#include <string_view>

namespace racelens::workstation {

KeyAction KeyActionOf(int virtualKey) {
    switch (virtualKey) {
        case vk::kEnter:
            return KeyAction::kHistoryWindow;
        case vk::kHome:
            return KeyAction::kHomeMessage;
        case vk::kLeft:
            return KeyAction::kLeft;
        case vk::kUp:
            return KeyAction::kUp;
        case vk::kRight:
            return KeyAction::kRight;
        case vk::kDown:
            return KeyAction::kDown;
        case vk::kF1:
            return KeyAction::kPrinterSetup;
        // F-keys follow on from F1, so kF1 + n is F(n + 1): kF1 + 8 is 120, F9.
        case vk::kF1 + 1:
            return KeyAction::kPrint;
        case vk::kF1 + 4:
            return KeyAction::kChartBrowser;
        case vk::kF1 + 8:
            return KeyAction::kWebLinks;
        case vk::kF1 + 9:
            return KeyAction::kConditionBooks;
        case vk::kF1 + 10:
            return KeyAction::kTrainerView;
        case vk::kF1 + 11:
            return KeyAction::kJockeyView;
        default:
            return KeyAction::kNone;
    }
}

FilteredCharacter FilterCharacter(char32_t typed) {
    constexpr std::string_view kNameCharacters = "@ABCDEFGHIJKLMNOPQRSTUVWXYZ-. '";
    // Must precede the narrowing to char below: U+2550 would be cut to 0x50, "P", and pass.
    if (typed > 128) return {CharacterAction::kDrop, 0};
    if (typed == 13) return {CharacterAction::kLookUp, 0};
    if (typed == 27) return {CharacterAction::kCloseWindow, 0};
    if (typed == 9) return {CharacterAction::kTabMessage, typed};
    const char32_t upper = typed >= U'a' && typed <= U'z' ? typed - (U'a' - U'A') : typed;
    if (upper < 32) return {CharacterAction::kPass, upper};
    if (upper == 127 || kNameCharacters.find(static_cast<char>(upper)) != std::string_view::npos)
        return {CharacterAction::kPass, upper};
    return {CharacterAction::kDrop, 0};
}

}  // namespace racelens::workstation
