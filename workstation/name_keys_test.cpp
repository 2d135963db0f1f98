/*
 * Checks both lookup functions against tables of literal codes, so a changed vk constant or filter
 * rule shows up as a failed row. Neither test needs a window or an event loop.
 */
#include "name_keys.h"

#include <gtest/gtest.h>

namespace racelens::workstation {
namespace {

TEST(NameKeysTest, KeyTable) {
    const std::pair<int, KeyAction> table[] = {
        {13, KeyAction::kHistoryWindow},
        {36, KeyAction::kHomeMessage},
        {37, KeyAction::kLeft},
        {38, KeyAction::kUp},
        {39, KeyAction::kRight},
        {40, KeyAction::kDown},
        {112, KeyAction::kPrinterSetup},
        {113, KeyAction::kPrint},
        {116, KeyAction::kChartBrowser},
        {120, KeyAction::kWebLinks},
        {121, KeyAction::kConditionBooks},
        {122, KeyAction::kTrainerView},
        {123, KeyAction::kJockeyView},
    };
    for (const auto& [key, action] : table)
        EXPECT_EQ(KeyActionOf(key), action) << key;
    // Neighbours of the mapped keys and gaps between them: 35 and 41 enclose 36 to 40, 114 and 115
    // are F3 and F4, 117 to 119 are F6 to F8, and 124 follows F12.
    for (int key : {0, 8, 9, 16, 27, 35, 41, 65, 114, 115, 117, 118, 119, 124, 255})
        EXPECT_EQ(KeyActionOf(key), KeyAction::kNone) << key;
}

TEST(NameKeysTest, CharacterFilter) {
    struct Case {
        char32_t typed;
        CharacterAction action;
        char32_t shown;
    };
    // Several rows sit on boundaries. Character 127 passes and 128 does not. "`" and "{" adjoin
    // "a" to "z"; if the upper-casing range took in "`", 96 - 32 = 64 would turn it into "@" and
    // let it pass.
    const Case cases[] = {
        {U'A', CharacterAction::kPass, U'A'},   {U'z', CharacterAction::kPass, U'Z'},
        {U'm', CharacterAction::kPass, U'M'},   {U'@', CharacterAction::kPass, U'@'},
        {U'-', CharacterAction::kPass, U'-'},   {U'.', CharacterAction::kPass, U'.'},
        {U'\'', CharacterAction::kPass, U'\''}, {U' ', CharacterAction::kPass, U' '},
        {127, CharacterAction::kPass, 127},     {8, CharacterAction::kPass, 8},  // Backspace
        {1, CharacterAction::kPass, 1},         {13, CharacterAction::kLookUp, 0},
        {27, CharacterAction::kCloseWindow, 0}, {9, CharacterAction::kTabMessage, 9},
        {U'0', CharacterAction::kDrop, 0},      {U'9', CharacterAction::kDrop, 0},
        {U',', CharacterAction::kDrop, 0},      {U'!', CharacterAction::kDrop, 0},
        {U'"', CharacterAction::kDrop, 0},      {U'`', CharacterAction::kDrop, 0},
        {U'_', CharacterAction::kDrop, 0},      {U'{', CharacterAction::kDrop, 0},
        {128, CharacterAction::kDrop, 0},       {U'\u00E9', CharacterAction::kDrop, 0},  // é
        {U'\u2550', CharacterAction::kDrop, 0},
    };
    for (const Case& c : cases) {
        const FilteredCharacter result = FilterCharacter(c.typed);
        EXPECT_EQ(result.action, c.action) << static_cast<uint32_t>(c.typed);
        // The character is compared for kPass alone, so the last column of the other rows, Tab's 9
        // included, is not checked.
        if (c.action == CharacterAction::kPass) {
            EXPECT_EQ(result.character, c.shown) << static_cast<uint32_t>(c.typed);
        }
    }
}

}  // namespace
}  // namespace racelens::workstation
