/*
 * Draws one race's result chart onto a text page by reading the race's consecutive chart records:
 * header, starters, trailer. The page is cleared and labelled first, then the header's fields, the
 * starter rows and the trailer's race class are written. The small text functions each turn record
 * fields into a piece of fixed width, including the blank or dashed forms for values that are
 * absent, so the columns stay aligned. Some pieces overlap on purpose, which makes the order of
 * the writes on a starter row part of the layout.
 */
#include "core/race_chart_page.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "charts.h"
#include "core/number_lookups.h"
#include "core/racing_database.h"
#include "core/text_screen.h"
#include "formatters.h"
#include "tracks.h"
#include "utilities.h"

namespace racelens::workstation {

namespace {

constexpr char kLineCharacter = '\xC4';  // code page 437 light horizontal line
constexpr char kHeading[] =
    "   last race      horse               finish  ##  trainer         jockey        ";
// The trainer fills columns 51 to 64 and the jockey 67 to 80, so a longer name would run into the
// next field or past the page.
constexpr size_t kPersonWidth = 14;
constexpr size_t kNamedHorseChars = 20;

// Both forms are 15 columns wide, up to the horse field at column 16. A starter without a previous
// race is caught before its key is split into a date and a race.
std::string LastRaceText(const Record32& starter) {
    const ChartKey previous = PreviousRaceKey(starter);
    if (previous == kNoRace) return "       -       ";
    return ShortDateText(DayOfKey(previous)) + "-" + RaceKeyText(RaceKeyOfKey(previous));
}

std::string ConditionText(const Record32& header) {
    const int offset = HeaderConditionOffset(header);
    // The division drops the remainder but the sign comes from the whole offset: -13 shows " 3-",
    // and -3 would show " 0-". The lowest bit of the surface code picks the dirt or turf wording,
    // so inner turf shares the turf words.
    return RightAlignedNumber(std::abs(offset) / 4, 2) + (offset >= 0 ? "+" : "-") +
           ConditionWord(HeaderSurfaceCode(header) & 1, HeaderConditionCode(header));
}

// Age, sex mark and the first 20 characters of the name; blank for a horse
// number the horse files do not know.
std::string HorseText(const Horses& horses, const Record32& starter, uint16_t raceYear) {
    Record32 horse;
    // The 23 blanks equal 2 columns of age, 1 of sex mark and 20 of name.
    if (!ReadHorseOfNumber(horses, StarterHorseNumber(starter), horse)) return std::string(23, ' ');
    // The age is the one in the year of the race, not today's.
    const long age = HorseAgeIn(horse, raceYear);
    return RightAlignedNumber(age, 2) + (HorseSexMark(horse) ? "+" : "^") +
           HorseName(horse, kNamedHorseChars);
}

std::string PersonText(const std::string& name) {
    return LowerLetters(name.substr(0, kPersonWidth));
}

// A starter or race without a figure shows dashes, not the scale's top.
std::string FigureText(const Record32& header, const Record32& starter) {
    // The sum is empty when either figure has no value, so both are needed for a number. Race byte
    // 130 and starter byte 150, for example, show 30.
    const std::optional<int> sum = FigureValueSum(HeaderRaceFigure(header), StarterFigure(starter));
    return "  " + (sum ? TwoDigitFigureText(Figure(*sum)) : std::string("--")) + "  ";
}

// Positions 1 to 30 are shown. Both forms are four columns wide, and the closing dash falls in
// column 40, where the winner's row later gets a plus.
std::string PositionText(const Record32& starter) {
    const uint8_t position = StarterShownPosition(starter);
    if (position < 1 || position > 30) return "   -";
    return RightAlignedNumber(position, 3) + "-";
}

std::string MarginText(const Record32& starter) {
    const uint8_t margin = StarterMargin(starter);
    if (margin > 240) return "  - ";
    // The digit after the point counts quarters and is not a decimal: margin 14 is 3 wholes and 2
    // quarters, shown as " 3.2". The largest margin shown, 240, gives "60.0".
    return RightAlignedNumber(margin / 4, 2) + "." + static_cast<char>('0' + margin % 4);
}

}  // namespace

std::string DistanceSurfaceText(const Record32& header) {
    const std::string mark = SurfaceMark(HeaderSurfaceByte(header));
    // The four blanks remain for a surface whose mark matches no branch, and are as wide as the
    // other texts.
    std::string surface = "    ";
    if (mark == "*") {
        surface = " -*-";
    } else if (mark == "T") {
        surface = " (T)";
    } else if (mark == "i") {
        surface = " [i]";
    } else if (mark == "t") {
        surface = " (t)";
    }
    return FurlongsText(HeaderDistance(header)) + "f" + surface;
}

void DrawRaceChartPage(RacingDatabase& database, ChartKey key, int32_t record, TextScreen& page) {
    const Charts& charts = database.charts;
    page.Clear();
    page.WriteAt(2, 1, "  Date: ");
    page.WriteAt(3, 1, " Track: ");
    page.WriteAt(4, 1, " Race#: ");
    page.WriteAt(2, 29, "   Race Conditions: ");
    page.WriteAt(3, 29, "  Distance-Surface: ");
    page.WriteAt(4, 29, "   Track Condition: ");
    page.WriteAt(5, 29, "        Final Time: ");
    page.WriteAt(7, 1, std::string(TextScreen::kPageWidth, kLineCharacter));
    page.WriteAt(8, 1, kHeading);
    page.WriteAt(9, 1, std::string(TextScreen::kPageWidth, kLineCharacter));

    const uint16_t day = DayOfKey(key);
    const RaceKeyParts race = SplitRaceKey(RaceKeyOfKey(key));
    page.WriteAt(2, 9, LongDateText(day));
    page.WriteAt(3, 9, TrackName(race.track));
    page.WriteAt(4, 9, RightAlignedNumber(race.race, 2));

    // Worked in 64 bits. A key with position 2 at record 7 puts the header at record 5.
    const int64_t header = int64_t{record} - PositionOfKey(key);
    Record32 headerRecord;
    charts.ReadChartRecord(header, headerRecord);
    page.WriteAt(3, 49, DistanceSurfaceText(headerRecord));
    page.WriteAt(4, 49, ConditionText(headerRecord));
    page.WriteAt(5, 49, TimeText(HeaderFinalTime(headerRecord)));

    const uint16_t raceYear = DayToDate(day).year;
    const int starters = HeaderStarterCount(headerRecord);
    // Only the rows are capped; the full count is still needed to find the trailer and for the
    // note in row 24.
    const int shown = std::min(starters, kChartStarterRows);
    for (int i = 1; i <= shown; ++i) {
        Record32 starter;
        charts.ReadChartRecord(header + i, starter);
        const int row = 9 + i;
        page.WriteAt(row, 1, LastRaceText(starter));
        page.WriteAt(row, 16, HorseText(database.horses, starter, raceYear));
        page.WriteAt(
            row, 51,
            PersonText(PersonNameOfNumber(database.trainers, StarterTrainerNumber(starter))));
        page.WriteAt(
            row, 67,
            PersonText(PersonNameOfNumber(database.jockeys, StarterJockeyNumber(starter))));
        page.WriteAt(row, 45, FigureText(headerRecord, starter));
        // After the name, whose last two characters it covers.
        page.WriteAt(row, 37, PositionText(starter));
        // Kept because the second starter's margin is written twice. On the winner's row it covers
        // columns 40 to 44, replacing the dash after the position and the winner's own margin; a
        // lone starter keeps both.
        const std::string margin = MarginText(starter);
        page.WriteAt(row, 41, margin);
        // The winner's margin is the second starter's, shown on both rows.
        if (i == 2) page.WriteAt(10, 40, "+" + margin);
    }
    if (starters > kChartStarterRows)
        page.WriteAt(24, 37, "(" + RightAlignedNumber(starters, 2) + ")");

    // The trailer follows all the starters, shown or not: with 16 of them it is header + 17, while
    // header + 15 would still be a starter.
    Record32 trailer;
    charts.ReadChartRecord(header + starters + 1, trailer);
    page.WriteAt(2, 49, RaceClassText(TrailerClassBlock(trailer).data()));
}

}  // namespace racelens::workstation
