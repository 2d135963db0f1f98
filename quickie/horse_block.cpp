/*
 * Lays out a horse's past races as a text block in code page 437. FindHorseRaces looks the horse
 * up, CollectRaces reads its races from the charts and OrderRaces puts the highest key first;
 * AppendBlock then writes a head line, the race rows and a bottom line. The text goes straight
 * into the caller's string while BlockWriter counts the lines. ParOfRaces uses only the first
 * three races, so the list has to be in order before AppendBlock gets it.
 */
#include "horse_block.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "formatters.h"
#include "horses.h"
#include "person_texts.h"
#include "quickie_tracks.h"
#include "utilities.h"

namespace racelens::quickie {

namespace {

// Counts the head line, gap lines, trainer lines and race rows. The empty line before the block
// and the bottom line come on top, so a full block adds 22 line ends.
constexpr size_t kLineLimit = 20;
constexpr uint16_t kMile = 1760;

const char kVertical = '\xB3';    // │
const char kHorizontal = '\xC4';  // ─

// Appends value right-aligned in width columns.
void AppendRight(std::string& row, long value, size_t width) {
    // Room for any long: 64 bits need at most 19 digits and a sign. A value wider than width is
    // not cut but pushes the rest of the row to the right.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const auto length = static_cast<size_t>(end - digits);
    if (length < width) row.append(width - length, ' ');
    row.append(digits, length);
}

std::string Spaces(size_t n) {
    return std::string(n, ' ');
}

// The fixed lines and borders, built once.
const std::string& TopBorder() {
    // Only the first 17 of the frame's 23 columns. The head line goes on with the trainer's text,
    // or with five more dashes and the corner.
    static const std::string line =
        "\xDA" + std::string(8, kHorizontal) + "\xC2" + std::string(7, kHorizontal);
    return line;
}

const std::string& GapLine() {
    // The frame starts after 37 columns (7 + 1 + 29) and is 23 wide: border, 8, divider, 12,
    // border. BottomLine, AppendGraphRow and the trainer line in AppendBlock use the same widths,
    // so a change to one needs the others.
    static const std::string line =
        "       +" + Spaces(29) + "\xC3" + Spaces(8) + "+" + Spaces(12) + "\xB4";
    return line;
}

const std::string& BottomLine() {
    static const std::string line = Spaces(37) + "\xC0" + std::string(8, kHorizontal) + "\xC1" +
                                    std::string(12, kHorizontal) + "\xD9";
    return line;
}

uint16_t DaysBetween(uint16_t later, uint16_t earlier) {
    // The cap keeps the number within its three columns. If earlier is the greater, the difference
    // wraps and is capped as well: 10 and 12 give 65534, then 999.
    return std::min<uint16_t>(static_cast<uint16_t>(later - earlier), 999);
}

// Lines are counted up to the block's limit; the bottom line always follows.
// A line is written into the block's text and counted when it ends.
class BlockWriter {
  public:
    explicit BlockWriter(std::string& text) : text_(text) {}

    std::string& text() { return text_; }
    void End() {
        text_ += '\n';
        ++count_;
    }
    void Add(std::string_view line) {
        text_ += line;
        End();
    }
    bool Full() const { return count_ >= kLineLimit; }
    void Gaps(uint16_t days) {
        // One line for each full 30 days, at most three: 29 days give none, 75 give two, 999 give
        // three.
        const int n = std::min(3, days / 30);
        for (int i = 0; i < n && !Full(); ++i)
            Add(GapLine());
    }

  private:
    std::string& text_;
    size_t count_ = 0;
};

// Appends the 23 characters of the race's graph row.
void AppendGraphRow(std::string& text, const RaceEntry& entry, const Par& par) {
    const size_t start = text.size();
    text += kVertical;
    text.append(8, ' ');
    text += '|';
    text.append(12, ' ');
    text += kVertical;
    // A race or starter without a figure leaves the graph empty.
    const std::optional<int> sum =
        FigureValueSum(HeaderRaceFigure(entry.header), StarterFigure(entry.starter));
    if (!sum) return;
    const uint16_t distance = HeaderDistance(entry.header);
    const int figure = Figure(*sum);
    // A figure equal to par gives m = 7, which puts its first digit at position 10, on the
    // divider. With m from 0 to 17 the marks below fall on positions 2 to 22, so the borders at 1
    // and 23 stay whole.
    const int m = std::clamp(figure - par.column + 7, 0, 17);
    // Positions are counted from 1 along the row.
    auto at = [&text, start](int position) -> char& {
        return text[start + static_cast<size_t>(position - 1)];
    };
    const int condition = HeaderConditionCode(entry.header);
    if (condition == 2 || condition == 3) at(m + 2) = '.';
    // Same position as the dot and written after it, so an odd surface code wins over the
    // condition.
    if (HeaderSurfaceCode(entry.header) & 1) at(m + 2) = '-';
    const std::string digits = TwoDigitFigureText(figure);
    at(m + 3) = digits[0];
    at(m + 4) = digits[1];
    // Marks a race on the other side of a mile from the usual distance: below 1760 when 1760 is
    // usual, from 1760 up when 1320 is.
    const bool offDistance = par.usualDistance == kMile ? distance < kMile : distance >= kMile;
    if (offDistance) at(m + 5) = '~';
}

void AppendRaceRow(std::string& row, const RaceEntry& entry, const Par& par, uint16_t& days,
                   PersonTexts& persons) {
    const Record32& header = entry.header;
    const Record32& starter = entry.starter;
    const ChartKey race = KeyOfRecord(starter);
    const uint16_t raceDay = DayOfKey(race);
    const uint16_t previousDay = DayOfKey(PreviousRaceKey(starter));
    const QuickieKey key = SplitQuickieKey(RaceKeyOfKey(race));
    if (previousDay == kNoDay) {
        // The caller turns days into gap lines below this row; 0 gives none.
        days = 0;
        row += "  -";
    } else {
        days = DaysBetween(raceDay, previousDay);
        AppendRight(row, days, 3);
    }
    row += ' ';
    row += ShortDateText(raceDay);
    row += '-';
    AppendRight(row, key.race, 2);
    row += QuickieTrackCode(key.track);
    row += ' ';
    row += ConditionWord(HeaderSurfaceCode(header) & 1, HeaderConditionCode(header));
    row += ' ';
    row += FurlongsText(HeaderDistance(header));
    row += SurfaceMark(HeaderSurfaceByte(header));
    if (key.position >= 1 && key.position <= 30) {
        AppendRight(row, key.position, 3);
        row += key.position == 1 ? '+' : '-';
    } else {
        row += "   -";
    }
    const uint8_t margin = StarterMargin(starter);
    // Margins count quarters: 9 is written as " 2.1", two and one quarter. Above 240 there is no
    // margin to show, and the dash fills the same four columns.
    if (margin <= 240) {
        AppendRight(row, margin / 4, 2);
        row += '.';
        row += static_cast<char>('0' + margin % 4);
    } else {
        row += "  - ";
    }
    row += ' ';
    AppendGraphRow(row, entry, par);
    row += persons.Jockey(StarterJockeyNumber(starter)).view();
    row += "  ";
    row += RaceClassText(entry.classBlock.data());
}

}  // namespace

void CollectRaces(Charts& charts, ChartKey lastRace, uint16_t firstChartDay,
                  std::vector<RaceEntry>& entries) {
    entries.clear();
    for (const HorseRace& race : FollowHorseRaces(charts, lastRace, firstChartDay, kMaxRaces)) {
        RaceEntry entry;
        entry.header = race.headerRecord;
        entry.starter = race.starter;
        entry.classBlock = TrailerClassBlock(race.trailer);
        if (PositionOfKey(race.link) == 1 && HeaderStarterCount(race.headerRecord) > 1) {
            // A winner shows the margin by which it won: the second finisher's.
            Record32 second;
            // The second finisher's record is two after the header. Its margin goes into this
            // entry only, not back to the charts. With a single starter there is no such record,
            // hence the count above.
            charts.ReadChartRecord(int64_t{race.header} + 2, second);
            chart_starter::Margin::Put(entry.starter, StarterMargin(second));
        }
        entries.push_back(entry);
    }
}

void FindHorseRaces(const std::string& line, const Horses& horses, Charts& charts,
                    uint16_t firstChartDay, FoundHorse& found) {
    found.name = PadToWidth(24, UpperText(line.substr(0, 31)));
    // Cleared first, so that each early return leaves a horse without races, for which
    // AppendFoundBlock writes nothing. The name is set in all cases.
    found.shown = false;
    found.races.clear();
    if (horses.FindHorse(found.name, found.horse) <= 0) return;
    const ChartKey lastRace = LastRaceKey(found.horse);
    if (DayOfKey(lastRace) < firstChartDay) return;
    CollectRaces(charts, lastRace, firstChartDay, found.races);
    OrderRaces(found.races);
    found.shown = true;
}

void OrderRaces(std::vector<RaceEntry>& races) {
    // An exchange sort into falling key order: 3, 5, 4 becomes 5, 3, 4 and then 5, 4, 3. Writing a
    // + 1 < size() keeps an empty list from wrapping below zero.
    for (size_t a = 0; a + 1 < races.size(); ++a) {
        for (size_t b = a + 1; b < races.size(); ++b) {
            if (KeyOfRecord(races[a].header) < KeyOfRecord(races[b].header))
                std::swap(races[a], races[b]);
        }
    }
}

Par ParOfRaces(const std::vector<RaceEntry>& races) {
    int sprints = 0;
    int routes = 0;
    long sum = 0;
    long count = 0;
    for (size_t i = 0; i < races.size() && i < 3; ++i) {
        const Record32& header = races[i].header;
        (HeaderDistance(header) < kMile ? sprints : routes) += 1;
        for (const uint8_t figure : HeaderFigureBytes(header)) {
            // Figure bytes are stored with 120 added, so 125 counts as 5 and 110 as -10. Bytes
            // above 240 hold no figure and stay out of the average.
            if (figure <= 240) {
                sum += figure - 120;
                ++count;
            }
        }
    }
    long value = 0;
    if (count > 0) {
        // Nearest integer, halves to the even neighbour.
        long quotient = sum / count;
        // Division cuts towards zero, so a negative sum is first moved to the lower neighbour. For
        // -7 over 2 that turns -3, remainder -1, into -4, remainder 1; the tie then stays at the
        // even -4.
        long remainder = sum % count;
        if (remainder < 0) {
            remainder += count;
            --quotient;
        }
        if (2 * remainder > count || (2 * remainder == count && (quotient & 1))) ++quotient;
        value = quotient;
    }
    // A tie, and so also an empty list, counts as sprints: 1320 yards.
    return {static_cast<int>(value), Figure(static_cast<int>(value)),
            sprints < routes ? kMile : uint16_t{1320}};
}

void AppendBlock(std::string& text, std::string_view name, const Record32& horse,
                 const std::vector<RaceEntry>& races, uint16_t today, PersonTexts& persons) {
    text += '\n';
    BlockWriter block(text);

    const uint16_t lastDay = DayOfKey(LastRaceKey(horse));
    uint16_t currentTrainer = HorseTrainerNumber(horse);
    uint16_t days = 0;
    if (lastDay == 0) {
        // With a name of 20 characters, as AppendFoundBlock passes it, 4 + 8 + 20 + 5 columns
        // bring the frame to its place after 37.
        text += "  - ";
        text.append(8, ' ');
        text += name;
        text.append(5, ' ');
        text += TopBorder();
        text.append(5, kHorizontal);
        text += '\xBF';
        block.End();
    } else {
        days = DaysBetween(today, lastDay);
        const long age = HorseAgeIn(horse, DayToDate(today).year);
        // Younger horses are set further in: 4 gives 2 columns, 3 and below give 4. The same
        // amount is taken off after the name, so the frame does not move.
        const size_t indent = age >= 5 ? 0 : static_cast<size_t>(std::min<long>(4, 2 * (5 - age)));
        AppendRight(text, days, 3);
        text += ' ';
        text.append(indent, ' ');
        if (age == 15) {
            text.append(4, ' ');
        } else {
            AppendRight(text, age, 3);
            text += HorseSexMark(horse) ? '+' : '^';
        }
        text += name;
        text.append(9 - indent, ' ');
        text += TopBorder();
        text += persons.Trainer(currentTrainer).view();
        block.End();
    }
    block.Gaps(days);

    const Par par = ParOfRaces(races);
    for (size_t i = 0; i < races.size() && !block.Full(); ++i) {
        const RaceEntry& entry = races[i];
        // A race whose header carries no key ends the list, as an empty slot would.
        if (KeyOfRecord(entry.header) == 0) break;
        const uint16_t trainer = StarterTrainerNumber(entry.starter);
        // The first comparison is with the trainer in the horse's own record, later ones with the
        // row above. The text starts after 54 columns, as in the head line (37 + 17).
        if (trainer != currentTrainer) {
            currentTrainer = trainer;
            text.append(37, ' ');
            text += kVertical;
            text.append(8, ' ');
            text += '|';
            text.append(7, ' ');
            text += persons.Trainer(trainer).view();
            block.End();
            // The trainer line may have been the last one allowed, which leaves no room for its
            // race row.
            if (block.Full()) break;
        }
        uint16_t rowDays = 0;
        AppendRaceRow(text, entry, par, rowDays, persons);
        block.End();
        if (block.Full()) break;
        // The last race the list can hold gets no gap lines after it.
        if (i + 1 < kMaxRaces) block.Gaps(rowDays);
    }
    text += BottomLine();
    text += '\n';
}

void AppendFoundBlock(std::string& text, const FoundHorse& found, uint16_t today,
                      PersonTexts& persons) {
    if (!found.shown) return;
    AppendBlock(text, std::string_view(found.name).substr(0, 20), found.horse, found.races, today,
                persons);
}

std::vector<std::string> BlockLines(const std::string& name, const Record32& horse,
                                    const std::vector<RaceEntry>& races, uint16_t today,
                                    Trainers& trainers, Jockeys& jockeys) {
    PersonTexts persons(trainers, jockeys);
    std::string text;
    AppendBlock(text, name, horse, races, today, persons);
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        // AppendBlock ends its text with a line end, so the search succeeds each time and start
        // stops exactly at the size. The first element is the empty line before the block.
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace racelens::quickie
