// What the keys of the main window do and what the marks of the past
// performances and the race chart mean, told once: F4 shows this text, and
// README.md's legend is the same text (a test holds the two together).
// Texts are code page 437 bytes, as the screens they explain.
#pragma once

#include <string>
#include <vector>

namespace racelens::workstation {

struct GuideEntry {
    std::string term;  // a key, a caption, a mark or a column as the screen shows it
    std::string meaning;
};

struct GuideSection {
    std::string title;
    // A line of the screen the section explains, under the names of its
    // columns; both empty for a section without one.
    std::string exampleLabels;
    std::string example;
    std::vector<GuideEntry> entries;
};

// The keys and clicks of the main window, then the page's marks, then the
// chart's.
const std::vector<GuideSection>& ScreenGuide();

// The guide as lines of at most 80 characters, a screen's width: each
// section's title, its labelled example, then each term with its meaning
// wrapped beside it.
std::vector<std::string> GuideLines();

}  // namespace racelens::workstation
