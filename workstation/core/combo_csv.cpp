/*
 * Turns the browser's shown lines and its two summaries into CSV text and works out the name of
 * the file for the summaries. Both tables are built as vectors of fields and written by Row, which
 * sends each field through CsvField, so callers hand over code page 437 text and must not convert
 * or quote it beforehand. Without starts the percentage columns stay empty, so that an unknown
 * share is not mistaken for 0.0.
 */
#include "core/combo_csv.h"

#include <cstdio>

#include "charts.h"
#include "core/combo_figures.h"
#include "cp437.h"
#include "tracks.h"
#include "utilities.h"

namespace racelens::workstation {

namespace {

void Row(std::string& csv, const std::vector<std::string>& fields) {
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) csv += ',';
        csv += CsvField(fields[i]);
    }
    csv += "\r\n";
}

// ISO dates, which spreadsheets read as dates whatever their language.
std::string IsoDate(uint16_t day) {
    // ComboListCsv sorts out kNoDay before it calls this, so the day is a real one; 2 March 2020
    // gives 2020-03-02.
    const CalendarDate date = DayToDate(day);
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u", unsigned{date.year}, unsigned{date.month},
                  unsigned{date.day});
    return text;
}

// A colt or a filly under five, a horse or a mare from five on; an age of
// 100 or more is a foaling year after this one, a young horse's.
std::string SexWord(const ComboLine& line) {
    // Ages 5 to 99 count as grown: 4 gives colt or filly, 5 gives horse or mare, and 250 gives
    // colt or filly again.
    const bool grown = line.age >= 5 && line.age < 100;
    if (line.sexMark) return grown ? "horse" : "colt";
    return grown ? "mare" : "filly";
}

}  // namespace

std::string CsvField(const std::string& cp437) {
    // Converted before the characters are searched: in UTF-8 the bytes of a character outside
    // ASCII are all 0x80 or above, so none of them can pass for a comma, a quote or a line break.
    std::string text = Cp437ToUtf8(cp437);
    // A spreadsheet reads a cell that begins so as a formula; the
    // apostrophe makes it text there.
    if (!text.empty() && (text[0] == '-' || text[0] == '@')) text.insert(0, 1, '\'');
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string ComboListCsv(const std::vector<ComboLine>& lines, PersonKind kind) {
    std::string csv;
    Row(csv, {"horse", "age", "sex", kind == PersonKind::kTrainer ? "jockey" : "trainer",
              "last race date", "track", "race", "position", "starts", "wins", "win %",
              "in the money %"});
    for (const ComboLine& line : lines) {
        // An age of 100 or more is a foaling year after this one.
        std::vector<std::string> fields = {line.horseName,
                                           line.age < 100 ? std::to_string(line.age) : "",
                                           SexWord(line), line.otherName};
        // Both branches add four fields, so that the figures after them stay under their headings.
        if (DayOfKey(line.lastRace) == kNoDay) {
            fields.insert(fields.end(), {"", "", "", ""});
        } else {
            const RaceKeyParts race = SplitRaceKey(RaceKeyOfKey(line.lastRace));
            fields.insert(fields.end(), {IsoDate(DayOfKey(line.lastRace)), TrackCode(race.track),
                                         std::to_string(race.race), std::to_string(race.position)});
        }
        // The wins column takes personWins, the wins with the list's person. The horse's wins with
        // anyone, f.wins, are not written.
        const ComboFigures& f = line.figures;
        fields.insert(fields.end(), {std::to_string(f.starts), std::to_string(f.personWins),
                                     f.starts > 0 ? PercentText(f.personWins, f.starts) : "",
                                     f.starts > 0 ? PercentText(f.inTheMoney, f.starts) : ""});
        Row(csv, fields);
    }
    return csv;
}

namespace {

// The boxes in words, in the window's order; the Human box names the other kind.
std::string BoxesText(const ComboFilters& filters, PersonKind kind, bool raceBoxesOnly) {
    struct Box {
        ComboFilter filter;
        const char* words;
        bool race;
    };
    // The flag is true for the boxes that judge a race and false for those that judge the horse.
    // The null words mark kHuman, whose text depends on kind. The words come out in the order of
    // this table, not in the order the boxes were set.
    const Box boxes[] = {
        {ComboFilter::kColts, "colts", false},     {ComboFilter::kFillies, "fillies", false},
        {ComboFilter::kYear2, "2 yr-old", false},  {ComboFilter::kYear3, "3 yr-old", false},
        {ComboFilter::kYear4, "4 and up", false},  {ComboFilter::kDirt, "dirt", true},
        {ComboFilter::kTurf, "turf", true},        {ComboFilter::kShort, "short", true},
        {ComboFilter::kLong, "long", true},        {ComboFilter::kTrack, "track", true},
        {ComboFilter::kHuman, nullptr, true},      {ComboFilter::kWin0, "maiden", false},
        {ComboFilter::kWin1, "1 win", false},      {ComboFilter::kWin2, "2 wins", false},
        {ComboFilter::kWin3, "open", false},
    };
    std::string text;
    for (const Box& box : boxes) {
        if (!filters.IsSet(box.filter) || (raceBoxesOnly && !box.race)) continue;
        if (!text.empty()) text += ' ';
        text += box.words != nullptr ? box.words
                                     : (kind == PersonKind::kTrainer ? "jockey" : "trainer");
    }
    return text.empty() ? "none" : text;
}

// The seven fields follow the header row in ComboRecordsCsv, so a column added to one has to be
// added to the other.
std::vector<std::string> RecordRow(const std::string& counts, const std::string& boxes,
                                   const ComboSummary& summary) {
    return {counts,
            boxes,
            std::to_string(summary.horses),
            std::to_string(summary.starts),
            std::to_string(summary.wins),
            summary.starts > 0 ? PercentText(summary.wins, summary.starts) : "",
            summary.starts > 0 ? PercentText(summary.inTheMoney, summary.starts) : ""};
}

}  // namespace

std::string ComboRecordsCsv(PersonKind kind, const ComboFilters& filters,
                            const ComboSummary& listed, const ComboSummary& record) {
    // The list's own person, while BoxesText names the other kind: a trainer's list says "this
    // trainer" here and "jockey" for the Human box.
    const std::string person = kind == PersonKind::kTrainer ? "trainer" : "jockey";
    std::string csv;
    Row(csv, {"counts", "boxes", "horses", "starts", "wins", "win %", "in the money %"});
    // The 30 is written out and repeats kComboRacesWalked, so the two have to change together.
    Row(csv, RecordRow("starts with this " + person + " of the listed horses, 30 newest races",
                       BoxesText(filters, kind, false), listed));
    Row(csv, RecordRow("all starts with this " + person + " in the database",
                       BoxesText(filters, kind, true), record));
    return csv;
}

std::string ComboRecordsFileName(const std::string& listFile) {
    std::string base = listFile;
    // A name shorter than four characters cannot hold the ending; cut is then its full length and
    // ending is empty. For x.CSV cut is 1.
    const size_t cut = base.size() >= 4 ? base.size() - 4 : base.size();
    std::string ending = base.substr(cut);
    // Only the copy is put in lower case, so .CSV is recognised while the rest of the name keeps
    // its own case.
    for (char& c : ending)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (ending == ".csv") base.resize(cut);
    return base + "-records.csv";
}

}  // namespace racelens::workstation
