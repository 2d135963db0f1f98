// How the console tool finds the console's encoding, and what it writes in
// each.
#include "console_text.h"

#include <clocale>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "scoped_variable.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace racelens::quickie {
namespace {

// The byte 7F is a control character in ASCII but a house sign in code page 437, so the conversion
// may not pass on all bytes below 80 as they are. The raw encoding must leave each byte alone.
TEST(ConsoleText, Utf8OrTheBytesThemselves) {
    const std::string line = "\xDA\xC4 doe jane \x7F\x7F\x7F\x7F\x7F\x7F\x7F\x7F";
    std::ostringstream utf8, cp437;
    ConsoleText(utf8, ConsoleEncoding::kUtf8).Line(line);
    ConsoleText(cp437, ConsoleEncoding::kCp437).Line(line);
    EXPECT_EQ(utf8.str(), "┌─ doe jane ⌂⌂⌂⌂⌂⌂⌂⌂\n");
    EXPECT_EQ(cp437.str(), line + "\n");
}

#ifdef _WIN32
TEST(ConsoleEncodingDetection, TheConsolesOutputCodePage) {
    // The code page belongs to the console, which outlives the test, so it is put back at the end.
    const UINT before = GetConsoleOutputCP();
    if (!SetConsoleOutputCP(CP_UTF8)) GTEST_SKIP() << "no console to set the code page of";
    EXPECT_EQ(DetectConsoleEncoding(), ConsoleEncoding::kUtf8);
    ASSERT_TRUE(SetConsoleOutputCP(437));
    EXPECT_EQ(DetectConsoleEncoding(), ConsoleEncoding::kCp437);
    // A third code page: whatever is not UTF-8 counts as code page 437.
    ASSERT_TRUE(SetConsoleOutputCP(1252));
    EXPECT_EQ(DetectConsoleEncoding(), ConsoleEncoding::kCp437);
    SetConsoleOutputCP(before);
}
#else
TEST(ConsoleEncodingDetection, TheCharacterSetOfTheLocaleTheEnvironmentNames) {
    struct Case {
        const char* what;
        // In the order in which the locale looks at them: the first one that is set decides, so
        // LANG counts only without the other two.
        std::optional<std::string> all, ctype, lang;  // LC_ALL, LC_CTYPE, LANG
        ConsoleEncoding expected;
    };
    const Case cases[] = {
        {"LC_ALL names a UTF-8 locale", "C.UTF-8", "C", "C", ConsoleEncoding::kUtf8},
        {"spelt utf8", "C.utf8", std::nullopt, std::nullopt, ConsoleEncoding::kUtf8},
        {"the C locale", "C", std::nullopt, "C.UTF-8", ConsoleEncoding::kCp437},
        {"the POSIX locale", "POSIX", std::nullopt, std::nullopt, ConsoleEncoding::kCp437},
        {"LC_CTYPE without LC_ALL", std::nullopt, "C.UTF-8", "C", ConsoleEncoding::kUtf8},
        {"LANG alone", std::nullopt, std::nullopt, "C.UTF-8", ConsoleEncoding::kUtf8},
        {"LC_CTYPE over LANG", std::nullopt, "C", "C.UTF-8", ConsoleEncoding::kCp437},
    };
    // The detection sets the program's character type locale; the test's own
    // is put back afterwards.
    const std::string before = std::setlocale(LC_CTYPE, nullptr);
    // before is a copy, because these calls may overwrite the text that setlocale returned.
    for (const Case& c : cases) {
        // Each round gives all three variables, so that none from the surrounding environment can
        // decide the result.
        testing::ScopedVariable all("LC_ALL", c.all);
        testing::ScopedVariable ctype("LC_CTYPE", c.ctype);
        testing::ScopedVariable lang("LANG", c.lang);
        EXPECT_EQ(DetectConsoleEncoding(), c.expected) << c.what;
    }
    std::setlocale(LC_CTYPE, before.c_str());
}
#endif

}  // namespace
}  // namespace racelens::quickie
