/*
 * Holds the laid-out text of GuideLines against the sections and entries of ScreenGuide. The tests
 * find their place by searching the lines for a term or a section title and then compare what
 * follows, so they depend on the layout: terms in the first 16 columns, meanings after them,
 * wrapped lines indented.
 */
#include "core/screen_guide.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace racelens::workstation {
namespace {

// The words of text, whatever the spaces between them.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    // The added space ends the last word; without it "ab cd" would give only "ab".
    for (const char c : text + " ") {
        if (c != ' ') {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

TEST(ScreenGuideTest, EveryLineFitsTheScreensWidth) {
    for (const std::string& line : GuideLines()) {
        EXPECT_LE(line.size(), 80u) << line;
        EXPECT_TRUE(line.empty() || line.back() != ' ') << "trailing space: " << line;
    }
}

// Whether line begins with term as a term: alone, or with spaces after it up
// to where the meanings start.
bool StartsWithTerm(const std::string& line, const std::string& term) {
    if (line.rfind(term, 0) != 0) return false;
    if (line.size() == term.size()) return true;
    // With the term "Fin", indexes 3 to 15 must be blank, so a line starting "Final" does not
    // match. The size check comes first because 16 - term.size() would wrap around for a longer
    // term.
    return term.size() < 16 && line.size() > 16 &&
           line.substr(term.size(), 16 - term.size()).find_first_not_of(' ') == std::string::npos;
}

TEST(ScreenGuideTest, EachTermStandsAtALineStartWithItsWholeMeaningAfterIt) {
    const std::vector<std::string> lines = GuideLines();
    for (const GuideSection& section : ScreenGuide()) {
        for (const GuideEntry& entry : section.entries) {
            size_t at = 0;
            // Each search starts at the top, so a term standing in two sections would meet the
            // first one's meaning both times.
            while (at < lines.size() && !StartsWithTerm(lines[at], entry.term))
                ++at;
            ASSERT_LT(at, lines.size()) << entry.term;
            // The meaning runs on over the indented lines below the term.
            std::string shown = lines[at].substr(entry.term.size());
            for (size_t next = at + 1; next < lines.size() && lines[next].rfind("    ", 0) == 0;
                 ++next)
                shown += " " + lines[next];
            // Compared word by word, as the wrapping and the padding change the spaces but not the
            // words.
            EXPECT_EQ(Words(shown), Words(entry.meaning)) << entry.term;
        }
    }
}

TEST(ScreenGuideTest, SectionsShowTheirExampleUnderItsLabels) {
    const std::vector<std::string> lines = GuideLines();
    for (const GuideSection& section : ScreenGuide()) {
        if (section.example.empty()) continue;
        size_t at = 0;
        // Without a match this stops on the last line, where the check of at + 4 below fails, so a
        // missing title is caught too.
        while (at + 1 < lines.size() && lines[at] != section.title)
            ++at;
        ASSERT_LT(at + 4, lines.size()) << section.title;
        EXPECT_EQ(lines[at + 2].substr(0, 4), section.exampleLabels.substr(0, 4)) << section.title;
        EXPECT_EQ(lines[at + 3].substr(0, 20), section.example.substr(0, 20)) << section.title;
        EXPECT_LE(section.example.size(), 80u) << section.title;
    }
}

TEST(ScreenGuideTest, ALongTermStandsOnItsOwnLine) {
    const std::vector<std::string> lines = GuideLines();
    size_t at = 0;
    while (at < lines.size() && lines[at].rfind("Distance-Surface", 0) != 0)
        ++at;
    ASSERT_LT(at + 1, lines.size());
    // The term is exactly 16 characters long and fills its column, leaving no space before a
    // meaning on the same line.
    EXPECT_EQ(lines[at], "Distance-Surface");
    EXPECT_EQ(lines[at + 1].substr(0, 17), std::string(16, ' ') + "F");
}

}  // namespace
}  // namespace racelens::workstation
