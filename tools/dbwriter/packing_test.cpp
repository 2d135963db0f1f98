/*
 * Checks that a packed name unpacks to the normal form of its input, and that a character or a
 * length the packing cannot hold is refused with std::invalid_argument.
 */
#include "packing.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "utilities.h"

namespace racelens::dbwriter {
namespace {

TEST(PackName, RoundTripsThroughTheReadersUnpacking) {
    for (const char* name : {"A", "O'BRIEN'S FOLLY", "ST. ELMO-FIRE", "@HOME", "zydeco queen",
                             "ABCDEFGHIJKLMNOPQRSTUVWX"}) {
        std::string packed = PackName(name, 24, 16);
        ASSERT_EQ(packed.size(), 16u);
        UnpackName(packed, 255, 24);
        EXPECT_EQ(packed, NormalName(name, 24));
    }
    std::string person = PackName("VELASQUEZ-MONTOYA JOHN ROBERT", 48, 30);
    EXPECT_EQ(person.size(), 30u);
}

TEST(PackName, RefusesWhatTheFormatCannotHold) {
    EXPECT_THROW(PackName("NUMBER 9", 24, 16), std::invalid_argument);
    // Twenty-five letters, one more than the longest name in the round trip above.
    EXPECT_THROW(PackName("ABCDEFGHIJKLMNOPQRSTUVWXY", 24, 16), std::invalid_argument);
}

}  // namespace
}  // namespace racelens::dbwriter
