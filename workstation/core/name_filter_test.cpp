/*
 * Runs one table of characters through FilterCharacter and checks the action for each row, and the
 * resulting character where the action is kPass.
 */
#include "core/name_filter.h"

#include <gtest/gtest.h>

namespace racelens::workstation {
namespace {

TEST(NameFilterTest, CharacterFilter) {
    struct Case {
        char32_t typed;
        CharacterAction action;
        char32_t shown;
    };
    // The rows sit on the filter's edges: 127 passes, while 128 gets by the first test and is
    // dropped only because the name characters lack it; 9, 13 and 27 are picked out of the control
    // characters that otherwise pass.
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
        // C++20 streams do not take a char32_t, so the failing input is printed as a number.
        EXPECT_EQ(result.action, c.action) << static_cast<uint32_t>(c.typed);
        // For other actions shown is not compared, the 9 of the Tab row included.
        if (c.action == CharacterAction::kPass) {
            EXPECT_EQ(result.character, c.shown) << static_cast<uint32_t>(c.typed);
        }
    }
}

}  // namespace
}  // namespace racelens::workstation
