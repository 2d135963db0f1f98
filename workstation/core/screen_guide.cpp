/*
 * Holds the text of the F4 guide as data and lays it out for an 80-column screen. MakeGuide fills
 * the sections, with Labels placing column names over an example line; ScreenGuide keeps the
 * result and hands it out. GuideLines walks the sections, wraps the meanings beside or below their
 * terms and returns finished lines. Lengths are counted in bytes, which works because code page
 * 437 uses one byte for a character; text turned into UTF-8 before the layout would break the
 * columns.
 */
#include "core/screen_guide.h"

#include <utility>

namespace racelens::workstation {

namespace {

// Where the meanings start: a term up to 15 characters stands beside its
// meaning, a longer one on a line of its own.
constexpr size_t kMeaningColumn = 16;
// Leaves 80 - 16 = 64 characters for a line of meaning.
constexpr size_t kWidth = 80;

// Names put at their columns (1 is the first) above an example line.
std::string Labels(std::initializer_list<std::pair<size_t, const char*>> labels) {
    std::string line;
    for (const auto& [column, text] : labels) {
        // Pads up to the column, since replace throws when its position lies beyond the end. For
        // date at column 6, "days" is filled to 5 characters and date goes in at index 5. Columns
        // count from 1: a 0 would wrap round in the unsigned subtraction.
        if (line.size() < column - 1) line.resize(column - 1, ' ');
        line.replace(column - 1, std::string(text).size(), text);
    }
    return line;
}

std::string WithoutTrailingSpaces(std::string line) {
    // A line of nothing but spaces gives npos, and npos + 1 is 0, so the whole line is erased.
    // Spaces at the front stay, as they are the indent.
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

// text broken at spaces into lines of at most width characters; a word
// longer than that stands alone.
std::vector<std::string> Wrapped(const std::string& text, size_t width) {
    std::vector<std::string> lines;
    std::string line;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        // The 1 is the space before the word. At width 64 a line of 60 takes a word of 3 (60 + 1 +
        // 3 = 64), but a word of 4 starts a new line. The check for an empty line keeps a blank
        // line from being stored before an overlong word.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        // Two spaces in a row give an empty word, which is dropped, so runs of spaces shrink to
        // one.
        if (!word.empty()) line += (line.empty() ? "" : " ") + word;
        start = end + 1;
    }
    // The last line has not been stored yet. An empty text stores nothing, which GuideLines has to
    // allow for.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Builds the sections in the order in which they are shown. A changed word or a moved entry also
// changes the legend in README.md, which has to be updated with it.
std::vector<GuideSection> MakeGuide() {
    std::vector<GuideSection> guide;

    // The empty label and example strings make GuideLines leave out the example block.
    guide.push_back(
        {"Keys of the main window (typed into the name field)",
         "",
         "",
         {
             {"a name, Enter",
              "The horse's past performances. A name that is not in "
              "the index opens the nearest names to choose from."},
             {"Enter",
              "In the empty field: the horse history list, the last 30 "
              "horses shown."},
             {"Left, Right",
              "Walk the horse history list; on a race chart, the "
              "previous or next race of the same card."},
             {"Down", "The chart of the horse's newest race, then of each older one."},
             {"Up",
              "The chart of the next newer race; from the newest, the horse's "
              "page again."},
             {"F1", "Choose the printer, or a PDF file, for the rest of the run."},
             {"F2", "Print the screen."},
             {"F3",
              "The figure graph of the horse's races; Enter or a click on a "
              "point shows that race's chart."},
             {"F4", "This list of keys and marks; Escape closes it."},
             {"F5",
              "The chart browser: the race dates, the tracks of a date, their "
              "races; Print field (Ctrl+P) prints every starter's page of a "
              "race."},
             {"F6",
              "The note on the current horse, saved when its window closes; a * after a "
              "name in the history window and the horse picker marks a "
              "horse with a note."},
             {"F9", "Web links."},
             {"F10", "Condition books: the PDF files of the resources folder."},
             {"F11", "The trainer picker, then the trainer's horses."},
             {"F12", "The jockey picker, then the jockey's horses."},
             {"Home", "The message [HOME]."},
             {"Tab", "The message TAB."},
             {"Escape", "Closes the workstation."},
             {"Web Links", "A click: as F9."},
             {"PDF Resources", "A click: as F10."},
             {"TRAINER, JOCKEY", "A click: as F11 and F12."},
             {"PRINT", "A click: as F2."},
             {"[orient]",
              "A click moves the window between the top of the screen "
              "and a place nearer its middle."},
             {"0, 1, 2, 3",
              "The caption beside [orient]; a click counts it on. It "
              "chooses what the figure columns show at the next "
              "lookup (the views below)."},
             {"the pane", "While a mouse button is held on it, the HELP window."},
         }});

    // The columns must be adjusted by hand when the example line changes: jockey is at 61 because
    // the 0xB3 that closes the figure box, a vertical line in code page 437, is the 60th
    // character. A \x escape takes in the hex digits that follow it, so a text starting with a to
    // f must stay in a literal of its own, as the jockey's name is here.
    guide.push_back(
        {"Past performances",
         Labels({{1, "days"},
                 {6, "date"},
                 {13, "race"},
                 {19, "cond"},
                 {24, "dist"},
                 {30, "fin"},
                 {33, "marg"},
                 {40, "figure scale"},
                 {61, "jockey"},
                 {76, "class"}}),
         " 34 06Nov26- 8SAx fast  5.0   2- 2.0 \xB3        |   42~      \xB3"
         "harvey benjami  A4",
         {
             {"header line",
              "Days since the horse's last race, age and sex mark, name, "
              "trainer; the names of horses under five are indented two columns "
              "for each year."},
             {"days",
              "Since the race before (-: the horse's first race). In the header, "
              "since the last race (999: 999 or more; -: it never raced)."},
             {"+ and ^",
              "The sex mark: + a colt or horse, ^ a filly or mare, as the COLTS + "
              "and FILLIES + boxes and Save List read it."},
             {"date race",
              "Day, month and year, race number and track code: 06Nov26- 8SAx "
              "is race 8 at Santa Anita on 6 November 2026."},
             {"cond",
              "Track condition. Dirt: fast, good, slop (sloppy), mud (muddy), slow, "
              "frzn (frozen), hvy (heavy), wfst (wet fast). Turf: firm, good, yldg "
              "(yielding), soft, hard."},
             {"dist",
              "Furlongs (8 to the mile), then the surface: blank dirt, T turf, t inner "
              "turf, i an artificial surface, * taken off the turf."},
             {"fin", "Finishing position (-: none)."},
             {"margin",
              "Lengths and quarters: 11.3 is 11 3/4 lengths. - and the lengths "
              "behind the winner; a winner shows + and the second's margin (+60.0: "
              "none)."},
             {"figure scale",
              "The race's figure, 0 to 60, in the box. The | column is the race "
              "figure of the newest race that has one; each column is one point "
              "(up to 10 above it and 7 below, beyond that at the edge). A race "
              "or starter without a figure puts nothing there."},
             {". ' -",
              "Before the figure: . an off track (sloppy, muddy), ' an artificial "
              "surface, - turf."},
             {"~", "After the figure: a race on the other side of a mile from the newest race."},
             {"+ lines", "A layoff: one line for each 30 days between two races, up to three."},
             {"- line",
              "A - in column 8 and a trainer: the horse ran for that trainer in the race "
              "below and the older ones, up to the next such line."},
             {"class",
              "C and the claiming price in hundreds (C500: 50,000); M and the price, "
              "maiden claiming; MSW maiden special weight; A allowance (A2: of level "
              "2); S stakes (S3: graded, of grade 3); H handicap; H and a price, a "
              "starter handicap for horses of that price."},
             {"view 1",
              "The race's three other figures (--: none), and the figure at its place "
              "on a shorter scale."},
             {"views 2 and 3",
              "The figure turned round, on a scale of 120 and of 240: the "
              "lower, the better (-: none)."},
         }});

    // The heading is a finished string and does not go through Labels, so its spacing has to match
    // the example character by character: horse and HOPE both start at column 19. The 0x7F in the
    // terms is the house sign of code page 437, a visible mark on the screen.
    guide.push_back(
        {"Race chart",
         // The chart's own column heading.
         "   last race      horse               finish  ##  trainer         jockey",
         "02Nov26- 8SAx2  4^HOPE ROCKET         2- 5.1  42  alvarez jerry   burton kevin",
         {
             {"Race Conditions", "The class, as on the page."},
             {"Distance-Surface",
              "Furlongs and f, then (T) turf, (t) inner turf, [i] an "
              "artificial surface, -*- taken off the turf."},
             {"Track Condition",
              "The track's condition offset divided by 4, with its sign "
              "after it (3-: three below zero), then the condition word."},
             {"Final Time", "Minutes, seconds and hundredths."},
             {"last race",
              "Date, race, track and finishing position of the starter's race "
              "before this one (-: none)."},
             {"horse",
              "Age at the race, sex mark and name; the finishing position covers "
              "the name's last two letters."},
             {"finish",
              "Position and margin, as on the page: the winner shows + and the "
              "second's margin."},
             {"##", "The figure, 00 to 60 (--: none)."},
             {"\x7F\x7F\x7F", "A trainer or jockey who is not on file."},
             {"(16)", "The number of starters, when there are more than the 14 shown."},
         }});
    return guide;
}

}  // namespace

// The local static is built at the first call and lives to the end of the program, so the
// reference stays good and later calls build nothing.
const std::vector<GuideSection>& ScreenGuide() {
    static const std::vector<GuideSection> guide = MakeGuide();
    return guide;
}

std::vector<std::string> GuideLines() {
    std::vector<std::string> lines;
    const size_t meaningWidth = kWidth - kMeaningColumn;
    for (const GuideSection& section : ScreenGuide()) {
        // A blank line parts two sections, but none comes before the first.
        if (!lines.empty()) lines.emplace_back();
        lines.push_back(section.title);
        lines.emplace_back();
        if (!section.example.empty()) {
            lines.push_back(WithoutTrailingSpaces(section.exampleLabels));
            lines.push_back(WithoutTrailingSpaces(section.example));
            lines.emplace_back();
        }
        for (const GuideEntry& entry : section.entries) {
            const std::vector<std::string> meaning = Wrapped(entry.meaning, meaningWidth);
            const std::string indent(kMeaningColumn, ' ');
            size_t first = 0;
            // Shorter than 16, so that at least one space follows the term. Race Conditions, 15
            // characters, has its meaning beside it; Distance-Surface, 16 characters, stands alone
            // and its meaning starts on the next line.
            if (entry.term.size() < kMeaningColumn) {
                std::string line = entry.term;
                line.resize(kMeaningColumn, ' ');
                // Wrapped returns no lines for an empty meaning, so meaning[0] may be read only
                // after this check.
                lines.push_back(line + (meaning.empty() ? "" : meaning[0]));
                first = 1;
            } else {
                lines.push_back(entry.term);
            }
            for (size_t i = first; i < meaning.size(); ++i)
                lines.push_back(indent + meaning[i]);
        }
    }
    // A term without a meaning would end in its padding. README.md is compared line for line, so
    // such spaces would count as a difference.
    for (std::string& line : lines)
        line = WithoutTrailingSpaces(line);
    return lines;
}

}  // namespace racelens::workstation
