/*
 * Maps one typed character to an action through a chain of tests in which the first match wins, so
 * Enter, Escape and Tab must be tested ahead of the pass given to characters below 32.
 */
#include "core/name_filter.h"

#include <string_view>

namespace racelens::workstation {

FilteredCharacter FilterCharacter(char32_t typed) {
    constexpr std::string_view kNameCharacters = "@ABCDEFGHIJKLMNOPQRSTUVWXYZ-. '";
    if (typed > 128) return {CharacterAction::kDrop, 0};
    if (typed == 13) return {CharacterAction::kLookUp, 0};
    if (typed == 27) return {CharacterAction::kCloseWindow, 0};
    if (typed == 9) return {CharacterAction::kTabMessage, typed};
    // 'z' is 122 and becomes 90, 'Z'.
    const char32_t upper = typed >= U'a' && typed <= U'z' ? typed - (U'a' - U'A') : typed;
    if (upper < 32) return {CharacterAction::kPass, upper};
    if (upper == 127 || kNameCharacters.find(static_cast<char>(upper)) != std::string_view::npos)
        return {CharacterAction::kPass, upper};
    return {CharacterAction::kDrop, 0};
}

}  // namespace racelens::workstation
