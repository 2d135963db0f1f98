// README.md's legend is the guide that F4 shows, line for line.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/screen_guide.h"
#include "cp437.h"

namespace racelens::workstation {
namespace {

// The fenced block after the line that names the guide's source.
std::vector<std::string> LegendBlock(const std::string& path) {
    // If the file cannot be opened, getline fails at once and the empty block returned does not
    // match the guide, so a wrong path fails the test.
    std::ifstream in(path);
    std::vector<std::string> block;
    std::string line;
    bool found = false;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!found) {
            found = line.find("core/screen_guide.cpp") != std::string::npos &&
                    line.rfind("<!--", 0) == 0;
        } else if (line == "```") {
            // The second bare fence ends the block. If it never comes, the result is empty, not a
            // half-read block.
            if (inside) return block;
            inside = true;
        } else if (inside) {
            block.push_back(line);
        }
    }
    return {};
}

TEST(ScreenGuideReadmeTest, TheReadmesLegendIsTheGuide) {
    std::vector<std::string> guide;
    // README.md is compared as UTF-8, so the code page 437 bytes, such as the box lines, are
    // converted first.
    for (const std::string& line : GuideLines())
        guide.push_back(Cp437ToUtf8(line));
    const std::vector<std::string> readme = LegendBlock(RACELENS_README);
    std::string expected;
    for (const std::string& line : guide)
        expected += line + "\n";
    EXPECT_EQ(readme, guide) << "Put this block into README.md after the legend's comment:\n"
                             << expected;
}

}  // namespace
}  // namespace racelens::workstation
