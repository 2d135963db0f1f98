/*
 * Builds the table behind the combination browser from a trainer's or a jockey's horse list. Each
 * horse number is resolved to its record, from which come the 60-character text, the fields kept
 * for sorting and filtering, and the key from which the horse's races are walked. The followed
 * horse is looked up separately, so it serves as the reference for the filters even when the list
 * lacks it. The walk of the person's whole record and the choice of the selected row come last.
 */
#include "core/combo_lines.h"

#include <algorithm>
#include <utility>

#include "charts.h"
#include "core/number_lookups.h"
#include "core/racing_database.h"
#include "horses.h"
#include "persons.h"
#include "utilities.h"

namespace racelens::workstation {

namespace {

constexpr size_t kShownNameChars = 20;
constexpr size_t kPersonChars = 16;
// The line's columns, counted from 1.
constexpr size_t kSexColumn = 3;
constexpr size_t kNameColumn = 5;
constexpr size_t kPersonColumn = 27;
// The last-race text is 16 characters wide, so it fills columns 45 to 60 and ends exactly at the
// line's width.
constexpr size_t kLastRaceColumn = 45;

// Overwrites as many characters as text has, so the line keeps its width only while text ends
// inside it; a longer text would make the line grow.
void Put(std::string& line, size_t column, const std::string& text) {
    line.replace(column - 1, text.size(), text);
}

// An age that does not fit its two columns (a foaling year after this
// year's, counted modulo 256) shows as stars rather than as a wrong age.
std::string AgeText(uint8_t age) {
    if (age >= 100) return "**";
    std::string text = std::to_string(age);
    return text.size() < 2 ? " " + text : text;
}

// Date, race number, track code and position, the position right-aligned
// in the last two columns; "-" for a horse without a race.
std::string LastRaceText(ChartKey lastRace) {
    if (DayOfKey(lastRace) == kNoDay) return "       -        ";
    std::string text =
        ShortDateText(DayOfKey(lastRace)) + "-" + RaceKeyText(RaceKeyOfKey(lastRace));
    // The inserted blank separates the track code from the position, which then stands at indexes
    // 14 and 15. A one-digit position leaves a blank at 15, and the swap moves the digit there: "3
    // " becomes " 3", while "12" stays.
    text.insert(13, " ");
    if (text[15] == ' ') std::swap(text[14], text[15]);
    return text.substr(0, 16);
}

// Horse numbers of the horse records the lists compare: bits 0-23.
constexpr uint32_t kHorseNumberBits = 0xFFFFFF;

// A 48-character person name without its trailing spaces; the filler of a
// number without a person (characters 127) gives an empty name.
std::string WholeName(std::string name) {
    while (!name.empty() && (name.back() == ' ' || name.back() == '\x7F'))
        name.pop_back();
    return name;
}

ComboReference ReferenceOf(RacingDatabase& database, PersonKind kind, uint32_t followedHorse) {
    ComboReference reference;
    reference.followedHorse = followedHorse;
    Record32 horse;
    // Number 0 stands for no followed horse. On either failure the reference keeps the number, but
    // known stays false.
    if (followedHorse == 0 || !ReadHorseOfNumber(database.horses, followedHorse, horse))
        return reference;
    reference.known = true;
    reference.lastRace = LastRaceKey(horse);
    reference.otherPerson =
        kind == PersonKind::kTrainer ? HorseJockeyNumber(horse) : HorseTrainerNumber(horse);
    return reference;
}

}  // namespace

std::string ComboLineText(const Record32& horse, const std::string& otherName, uint16_t thisYear) {
    std::string line(kComboLineWidth, ' ');
    // The cast gives the modulo 256 that AgeText expects: a horse foaled in 2030 has age -10 in
    // 2020, which becomes 246 and shows as stars.
    Put(line, 1, AgeText(static_cast<uint8_t>(HorseAgeIn(horse, thisYear))));
    Put(line, kSexColumn, HorseSexMark(horse) ? "+" : "^");
    Put(line, kNameColumn, HorseName(horse, kShownNameChars));
    Put(line, kPersonColumn, LowerLetters(otherName.substr(0, kPersonChars)));
    Put(line, kLastRaceColumn, LastRaceText(LastRaceKey(horse)));
    return line;
}

ComboTable BuildComboTable(RacingDatabase& database, PersonKind kind, uint16_t person,
                           uint32_t followedHorse) {
    PersonFiles& reader = kind == PersonKind::kTrainer
                              ? static_cast<PersonFiles&>(database.trainers)
                              : database.jockeys;
    const uint16_t thisYear = database.dates.todayDate.year;
    // The list and both walks must use the same masked number; a jockey number of 0x4002 becomes
    // 2.
    const auto maskedPerson = static_cast<uint16_t>(person & reader.files().numberMask);
    const std::vector<uint32_t> horses = HorseList(reader, maskedPerson);

    ComboTable table;
    table.reference = ReferenceOf(database, kind, followedHorse);
    table.lines.reserve(horses.size());
    int followedRow = -1;
    for (const uint32_t number : horses) {
        Record32 horse;
        // Numbers left out here take no row, so rows count the lines made and not the places in
        // the list.
        if (!ReadHorseOfNumber(database.horses, number, horse)) continue;
        ComboLine line;
        line.horseNumber = HorseNumberField(horse) & kHorseNumberBits;
        line.age = static_cast<uint8_t>(HorseAgeIn(horse, thisYear));
        line.sexMark = HorseSexMark(horse);
        line.lastRace = LastRaceKey(horse);
        std::string otherName;
        if (kind == PersonKind::kTrainer) {
            line.otherPerson = HorseJockeyNumber(horse);
            otherName = PersonNameOfNumber(database.jockeys, line.otherPerson);
        } else {
            line.otherPerson = HorseTrainerNumber(horse);
            otherName = PersonNameOfNumber(database.trainers, line.otherPerson);
        }
        line.text = ComboLineText(horse, otherName, thisYear);
        line.otherName = WholeName(otherName);
        line.horseName = HorseName(horse, 24);
        while (!line.horseName.empty() && line.horseName.back() == ' ')
            line.horseName.pop_back();
        if (DayOfKey(line.lastRace) != kNoDay) {
            Record32 header;
            // When the race is not found, the distance and surface keep their zeros, and
            // lastRaceOnFile tells these from real values.
            if (database.charts.FindRace(line.lastRace, 5, header) >= 1) {
                line.lastRaceOnFile = true;
                line.lastRaceDistance = HeaderDistance(header);
                line.lastRaceSurface = HeaderSurfaceByte(header);
            }
        }
        line.figures = WalkComboRaces(database.charts, line.lastRace, database.dates.firstChartDay,
                                      kind, maskedPerson);
        // This must come before the push_back, while the size is still the index that the new line
        // will get.
        if (number == followedHorse) followedRow = static_cast<int>(table.lines.size());
        table.lines.push_back(std::move(line));
    }
    table.record = WalkPersonRecord(database.charts, kind, maskedPerson);
    const int count = static_cast<int>(table.lines.size());
    if (followedRow >= 0) {
        table.selectedRow = followedRow;
    } else if (count > 0) {
        // Six lines select row 3; sixty would give 30 and are held to 23. An empty list keeps the
        // default of -1.
        table.selectedRow = std::min(count / 2, 23);
    }
    return table;
}

}  // namespace racelens::workstation
