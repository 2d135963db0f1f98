/*
 * Draws a horse's past performances as lines of text and returns the race keys, record numbers,
 * trainer and jockey behind them. A first pass starts at the horse's last race, follows each
 * race's link to the one before it and reads the headers; a second writes a header, up to seven
 * races and a closing line through PageWriter. PageWriter carries the trainer, the newest distance
 * and the base figure from one line to the next, so the order of its calls matters.
 */
#include "core/past_performance_page.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "charts.h"
#include "formatters.h"
#include "horses.h"
#include "utilities.h"

namespace racelens::workstation {

namespace {

// The past performances take the foaling year from bits 0-5 of its byte.

// The horse record's jockey word as stored, all 16 bits.
uint16_t HorseJockeyWord(const Record32& horse) {
    return horse_record::JockeyWord::Get(horse);
}

constexpr size_t kWidth = TextScreen::kPageWidth;
constexpr int kMaxSpacers = 3;
constexpr int kDrawnRaces = 7;
constexpr uint16_t kMile = 1760;
// 240 itself is still a margin, shown as 60.0.
constexpr uint8_t kNoMargin = 240;  // above: none
constexpr int kBaseColumn = 47;     // the base figure's mark
// Figure text is a mark, two digits and a mark, so starting one column early puts the first digit
// of a figure equal to the base on the base mark.
constexpr int kFigureColumn = kBaseColumn - 1;
constexpr int kLowestFigureColumn = 39;
constexpr int kHighestFigureColumn = 56;

const char kVertical = '\xB3';
const char kHorizontal = '\xC4';

// Puts text into line from column (1 is the first), within the line.
void Put(std::string& line, int column, const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t at = static_cast<size_t>(column - 1) + i;
        if (at >= line.size()) break;
        line[at] = text[i];
    }
}

// The race's header record: the starter's record less its finishing place.
int32_t HeaderRecordOf(ChartKey starterKey, int32_t starterRecord) {
    // Starters are stored after the header in finishing order, so place 3 in record 503 gives
    // header 500.
    return starterRecord - PositionOfKey(starterKey);
}

std::string DaysText(uint16_t days) {
    return RightAlignedNumber(std::min(days, kMostDaysShown), 3);
}

std::string Blank() {
    return std::string(kWidth, ' ');
}

// The box of the figure scale: columns 38 to 60, the base mark in 47.
std::string BoxLine(char left, char fill, char base, char right) {
    std::string line = Blank();
    for (int column = 39; column <= 59; ++column)
        line[static_cast<size_t>(column - 1)] = fill;
    line[37] = left;
    line[kBaseColumn - 1] = base;
    line[59] = right;
    return line;
}

const std::string& HeaderTemplate() {
    static const std::string line = [] {
        std::string l = BoxLine('\xDA', kHorizontal, '\xC2', '\xBF');
        Put(l, 1, "  -");
        return l;
    }();
    return line;
}

const std::string& RaceTemplate() {
    static const std::string line = [] {
        std::string l = BoxLine(kVertical, ' ', '|', kVertical);
        Put(l, 1, "  -");
        return l;
    }();
    return line;
}

const std::string& SpacerLine() {
    static const std::string line = [] {
        std::string l = BoxLine('\xC3', ' ', '+', '\xB4');
        Put(l, 8, "+");
        return l;
    }();
    return line;
}

const std::string& ClosingLine() {
    static const std::string line = BoxLine('\xC0', kHorizontal, '\xC1', '\xD9');
    return line;
}

void WriteSpacers(TextScreen& screen, uint16_t days) {
    // One line for each full 30 days: 65 days give 2, and 200 give 6, cut to 3.
    const int count = std::min(days / 30, kMaxSpacers);
    for (int i = 0; i < count; ++i)
        screen.WriteLine(SpacerLine());
}

std::string PersonText(const std::string& name) {
    return LowerLetters(name).substr(0, 14);
}

// Margin columns 32 to 36: the winner shows "+" and the second's margin,
// every other starter "-" and its own.
std::string MarginText(uint8_t q, bool winner) {
    std::string text = winner ? "+" : "-";
    // A winner without a margin value shows "+60.0", the same as for 240, where another starter
    // shows a dash.
    if (q > kNoMargin) return text + (winner ? "60.0" : "  - ");
    // The digit after the point counts quarters, not tenths: q = 10 gives " 2.2".
    return text + RightAlignedNumber(q / 4, 2) + "." + static_cast<char>('0' + q % 4);
}

// The race's own figure as the scale shows it: a mark, two digits, a mark.
std::string FigureText(int figure, const Record32& header, uint16_t newestDistance) {
    const uint8_t surface = HeaderSurfaceCode(header);
    const uint8_t condition = HeaderConditionCode(header);
    std::string text = " " + TwoDigitFigureText(figure) + " ";
    // The first column holds one mark, and a later test replaces an earlier one: a surface code of
    // 2 or an odd one wins over the condition's dot.
    if (condition == 2 || condition == 3) text[0] = '.';
    if (surface == 2) text[0] = '\'';
    if (surface & 1) text[0] = '-';
    // The mark appears when just one of the two distances is below kMile, so the newest race never
    // gets it.
    if ((HeaderDistance(header) < kMile) != (newestDistance < kMile)) text[3] = '~';
    return text;
}

// Writes the page from top to bottom: Header first, then Race for slots 1 upward, then Closing.
// SetBaseFigure must come before the first Race, as the figures are placed relative to it.
class PageWriter {
  public:
    PageWriter(RacingDatabase& database, TextScreen& screen, int alternateViewMode)
        : db_(database), screen_(screen), mode_(alternateViewMode) {}

    void Header(const Record32& horse, const std::string& key, ChartKey newest) {
        std::string line = HeaderTemplate();
        const uint16_t newestDay = DayOfKey(newest);
        // A horse that never raced keeps "  -" and no spacer lines.
        uint16_t days = 0;
        if (newestDay != kNoDay) {
            days = static_cast<uint16_t>(db_.dates.today - newestDay);
            Put(line, 1, DaysText(days));
        }
        const long age =
            HorseAgeIn<horse_record::FoalingYearLowBits>(horse, db_.dates.todayDate.year);
        const uint8_t ageByte = static_cast<uint8_t>(age);
        const int indent = ageByte >= 5 ? 0 : ageByte == 4 ? 2 : ageByte == 3 ? 4 : 6;
        const std::string text =
            RightAlignedNumber(age, 2) + (HorseSexMark(horse) ? "+" : "^") + key;
        // The widest indent, 6, starts the text in column 12; cut to 23 characters it ends in 34,
        // short of the box at 38.
        Put(line, 6 + indent, text.substr(0, 23));
        // The first race is compared with this trainer, so a race under another one gets a trainer
        // line of its own.
        trainer_ = HorseTrainerNumber(horse);
        Put(line, 55, PersonText(db_.trainers.TrainerNameOfNumber(trainer_)));
        screen_.WriteLine(line);
        WriteSpacers(screen_, days);
    }

    // The scale's base mark stands for this figure.
    void SetBaseFigure(int figure) { baseFigure_ = figure; }

    // The race of slot i (1 to 7): a trainer line when the trainer changed,
    // the race line, and spacers for the layoff before it.
    void Race(int i, ChartKey key, ChartKey previous, int32_t starterRecord,
              const Record32& starter, const Record32& header) {
        const uint16_t trainer = StarterTrainerNumber(starter);
        if (trainer != trainer_) {
            std::string line = RaceTemplate();
            Put(line, 3, " ");
            Put(line, 8, "-");
            Put(line, 55, PersonText(db_.trainers.TrainerNameOfNumber(trainer)));
            screen_.WriteLine(line);
            trainer_ = trainer;
        }

        std::string line = RaceTemplate();
        uint16_t days = 0;
        if (DayOfKey(previous) != kNoDay) {
            // The gap to the older race is printed on the newer race's line, and its spacers
            // follow below.
            days = static_cast<uint16_t>(DayOfKey(key) - DayOfKey(previous));
            Put(line, 1, DaysText(days));
        }
        Put(line, 5,
            (ShortDateText(DayOfKey(key)) + "-" + RaceKeyText(RaceKeyOfKey(key))).substr(0, 13));

        const uint16_t jockey = StarterJockeyNumber(starter);
        Put(line, 61, PersonText(db_.jockeys.JockeyNameOfNumber(jockey)));
        if (i == 1) jockey_ = jockey;

        const int32_t headerRecord = HeaderRecordOf(key, starterRecord);
        // With header 500 and 8 starters the starters are records 501 to 508 and the trailer is
        // 509.
        const uint8_t starters = HeaderStarterCount(header);

        const uint8_t p = StarterShownPosition(starter);
        Put(line, 30, p >= 1 && p <= 30 ? RightAlignedNumber(p, 2) : " -");
        uint8_t q = StarterMargin(starter);
        if (p == 1) {
            // The second starter's margin; a lone starter has none, and the
            // record after it is the race's trailer.
            q = 255;
            if (int64_t{starterRecord} + 1 <= int64_t{headerRecord} + starters) {
                Record32 second;
                db_.charts.ReadChartRecord(int64_t{starterRecord} + 1, second);
                q = StarterMargin(second);
            }
        }
        Put(line, 32, MarginText(q, p == 1));

        const uint8_t raceFigure = HeaderRaceFigure(header);
        const uint16_t distance = HeaderDistance(header);
        // Set before FigureText is called, and kept for the older races to be compared with; slot
        // 1 must therefore be drawn first.
        if (i == 1) newestDistance_ = distance;
        Put(line, 19,
            ConditionWord(HeaderSurfaceCode(header) & 1, HeaderConditionCode(header)) + " " +
                FurlongsText(distance) + SurfaceMark(HeaderSurfaceByte(header)));

        // A figure without a value is not plotted: the scale keeps its mark.
        const std::optional<int> sum = FigureValueSum(raceFigure, StarterFigure(starter));
        std::string figureText;
        int pos = kFigureColumn;
        if (sum) {
            const int figure = Figure(*sum);
            figureText = FigureText(figure, header, newestDistance_);
            // With a base of 80, figure 84 starts in column 50; figure 60 would start in 26 and is
            // held at 39.
            pos = std::clamp(figure - baseFigure_ + kFigureColumn, kLowestFigureColumn,
                             kHighestFigureColumn);
            Put(line, pos, figureText);
            // A blank of the figure text may cover the base mark, which is then put back; a digit
            // or a mark stays.
            if (line[kBaseColumn - 1] == ' ') line[kBaseColumn - 1] = '|';
        }
        // Runs after the plot because it writes over columns 39 to 59 and reuses the figure text
        // and its position.
        AlternateColumns(line, starter, raceFigure, sum, figureText, pos);

        Record32 trailer;
        db_.charts.ReadChartRecord(int64_t{headerRecord} + starters + 1, trailer);
        Put(line, 77, RaceClassText(TrailerClassBlock(trailer).data()));

        screen_.WriteLine(line);
        WriteSpacers(screen_, days);
    }

    void Closing() { screen_.WriteLine(ClosingLine()); }

    uint16_t jockey() const { return jockey_; }
    void SetJockey(uint16_t jockey) { jockey_ = jockey; }

  private:
    // Columns 39 to 59 in the alternate view modes 1 to 3; figureText is
    // empty for a figure without a value.
    void AlternateColumns(std::string& line, const Record32& starter, uint8_t raceFigure,
                          std::optional<int> sum, const std::string& figureText, int pos) const {
        std::string text;
        if (mode_ == 1) {
            // Figure bytes 28 to 30 of the starter.
            const std::array<uint8_t, 4> bytes = StarterFigureBytes(starter);
            auto other = [&](size_t i) {
                const std::optional<int> otherSum = FigureValueSum(raceFigure, bytes[i]);
                return otherSum ? TwoDigitFigureText(Figure(*otherSum)) : std::string("--");
            };
            text = other(0) + " " + other(1) + " " + other(2) + std::string(15, ' ');
            // The three other figures fill columns 1 to 8 of text, so the plotted one is held to
            // 10 to 18; its four characters then end by column 21, where the text is cut. Position
            // 46 becomes 14.
            const int pos2 = std::clamp(pos - 32, 10, 18);
            Put(text, pos2, figureText);
        } else if (mode_ == 2 || mode_ == 3) {
            std::string number = "  -";
            if (sum)
                number = ThreeColumnNumberText(mode_ == 2 ? Inverted120Figure(*sum)
                                                          : Inverted240Figure(*sum));
            text = "   " + number + "   " + std::string(12, '~');
        } else {
            return;
        }
        Put(line, 39, text.substr(0, 21));
    }

    RacingDatabase& db_;
    TextScreen& screen_;
    int mode_;
    uint16_t trainer_ = 0;
    uint16_t jockey_ = 0;
    int baseFigure_ = 0;
    uint16_t newestDistance_ = 0;
};

}  // namespace

PastPerformancePage DrawPastPerformances(RacingDatabase& database, const Record32& horse,
                                         const std::string& key, int alternateViewMode,
                                         TextScreen& screen) {
    PastPerformancePage page;
    // Slots count from 1, so entry 0 stays kNoRace.
    page.keys.fill(kNoRace);
    PageWriter writer(database, screen, alternateViewMode);
    // Stands as the result when there is no race to draw; otherwise the newest race's jockey
    // replaces it.
    writer.SetJockey(HorseJockeyWord(horse));

    page.keys[1] = LastRaceKey(horse);
    writer.Header(horse, key, page.keys[1]);

    // The races are followed first: the base figure comes from the newest
    // drawn race that has a race figure, which may be any of the seven.
    struct DrawnRace {
        Record32 starter;
        Record32 header;
    };
    std::vector<DrawnRace> drawn;
    for (int i = 1; i <= RaceList::kMaxRaces; ++i) {
        const ChartKey slot = page.keys[static_cast<size_t>(i)];
        if (slot == kNoRace || DayOfKey(slot) < database.dates.firstChartDay) break;
        Record32 starter;
        const int32_t found = database.charts.FindRace(slot, 0, starter);
        if (found < 1) break;
        page.records[static_cast<size_t>(i)] = found;
        // The link is stored even when it leads to no race that can be found, so page.count and
        // not the keys tells how many races there are. At the last slot this writes entry
        // kMaxRaces + 1, which keys must have room for.
        page.keys[static_cast<size_t>(i) + 1] = PreviousRaceKey(starter);
        ++page.count;
        // Races after the seventh are kept in the page's keys and records but not drawn.
        if (i > kDrawnRaces) continue;
        DrawnRace& race = drawn.emplace_back();
        race.starter = starter;
        database.charts.ReadChartRecord(HeaderRecordOf(slot, found), race.header);
    }
    const auto based = std::find_if(drawn.begin(), drawn.end(), [](const DrawnRace& race) {
        return HeaderRaceFigure(race.header) <= kHighestFigureByte;
    });
    // Without such a race the base stays 0.
    if (based != drawn.end())
        writer.SetBaseFigure(Figure(FigureValue(HeaderRaceFigure(based->header))));
    for (size_t k = 0; k < drawn.size(); ++k) {
        const int i = static_cast<int>(k) + 1;
        // The first pass stops at a missing race rather than skipping it, so drawn[k] matches
        // keys[k + 1] and records[k + 1]; keys[k + 2] is the next older race.
        writer.Race(i, page.keys[k + 1], page.keys[k + 2], page.records[k + 1], drawn[k].starter,
                    drawn[k].header);
    }
    writer.Closing();
    page.trainerNumber = HorseTrainerNumber(horse);
    page.jockeyNumber = writer.jockey();
    return page;
}

}  // namespace racelens::workstation
