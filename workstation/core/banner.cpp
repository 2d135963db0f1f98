/*
 * Puts the start-up text together as 24 lines: two blank, the symbol notice of 8, two blank, the
 * contact notice of 7, three blank, the date line and a last blank. The notices are constants
 * whose width is checked at compile time, and small helpers add box edges, sides and margins to
 * them. Lines are found by position, so a text added to or taken from either notice moves what
 * follows and must be matched in kBannerLines.
 */
#include "core/banner.h"

#include <array>
#include <string_view>

namespace racelens::workstation {

namespace {

constexpr size_t kBoxInside = 60;

// Code page 437 box characters.
constexpr char kDoubleTopLeft = '\xC9';
constexpr char kDoubleTopRight = '\xBB';
constexpr char kDoubleBottomLeft = '\xC8';
constexpr char kDoubleBottomRight = '\xBC';
constexpr char kDoubleHorizontal = '\xCD';
constexpr char kDoubleVertical = '\xBA';
constexpr char kSingleHorizontal = '\xC4';

constexpr std::string_view kNotice[] = {
    "  * IMPORTANT SYMBOL ADJUSTMENT FOR OFF/SYNTHETIC TRACKS *  ",
    "",  // a single line across the box
    "  The \".\" (period/dot) denotes sloppy/muddy dirt surfaces.  ",
    "  The \"'\" (apostrophe) denotes figures on artificial dirt.  ",
    "",
    "     Please use care not to confuse these new symbols.      ",
};

constexpr std::array<std::string_view, 5> kContact = {
    "  Racing data:  Brackwater Data Service, Marlow Yard, Fenby ",
    "  Data orders and updates:  data-desk@brackwater.example    ",
    "  Program questions:  Racelens support, Brackwater Software ",
    "  Write to:  support@brackwater.example                     ",
    "  Telephone (weekdays 9 to 5):  555-0142                    ",
};

constexpr bool AllOfWidth(auto& lines) {
    for (std::string_view line : lines)
        if (!line.empty() && line.size() != kBoxInside) return false;
    return true;
}
// An empty entry passes because StartupBanner draws a rule for it in the symbol notice; another
// length stops the build, since the right side of the box would stand out of line.
static_assert(AllOfWidth(kNotice));
static_assert(AllOfWidth(kContact));

std::string Blank() {
    return std::string(80, ' ');
}

std::string BoxEdge(char left, char right) {
    return left + std::string(kBoxInside, kDoubleHorizontal) + right;
}

std::string BoxLine(std::string_view inside) {
    return kDoubleVertical + std::string(inside) + kDoubleVertical;
}

std::string Indented(size_t before, const std::string& box, size_t after) {
    return std::string(before, ' ') + box + std::string(after, ' ');
}

}  // namespace

std::vector<std::string> StartupBanner(const std::string& lastChartDayText) {
    std::vector<std::string> lines;
    lines.push_back(Blank());
    lines.push_back(Blank());

    // The symbol notice: a box at column 9, lines of 79 characters.
    lines.push_back(Indented(8, BoxEdge(kDoubleTopLeft, kDoubleTopRight), 9));
    // 2 + 56 + 2 makes the 60 characters inside the box. The loop takes a view of this string, so
    // it must live until the loop ends.
    const std::string rule = "  " + std::string(kBoxInside - 4, kSingleHorizontal) + "  ";
    for (std::string_view text : kNotice)
        lines.push_back(Indented(8, BoxLine(text.empty() ? rule : text), 9));
    lines.push_back(Indented(8, BoxEdge(kDoubleBottomLeft, kDoubleBottomRight), 9));
    lines.push_back(Blank());
    lines.push_back(Blank());

    // Who to ask: a box at column 10, lines of 80 characters.
    lines.push_back(Indented(9, BoxEdge(kDoubleTopLeft, kDoubleTopRight), 9));
    for (std::string_view text : kContact)
        lines.push_back(Indented(9, BoxLine(text), 9));
    lines.push_back(Indented(9, BoxEdge(kDoubleBottomLeft, kDoubleBottomRight), 9));
    for (int i = 0; i < 3; ++i)
        lines.push_back(Blank());

    std::string updated = std::string(20, ' ') + "updated through :  " + lastChartDayText;
    // 20 spaces and 19 characters of label put the date at column 40. A 15-character date makes
    // 54, padded to 79; a longer line is kept whole.
    if (updated.size() < 79) updated.resize(79, ' ');
    lines.push_back(updated);
    lines.push_back(Blank());
    return lines;
}

}  // namespace racelens::workstation
