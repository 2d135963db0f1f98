#include "core/combo_csv.h"

#include <cstdio>

#include "charts.h"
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
    const CalendarDate date = DayToDate(day);
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u", unsigned{date.year}, unsigned{date.month},
                  unsigned{date.day});
    return text;
}

}  // namespace

std::string CsvField(const std::string& cp437) {
    const std::string text = Cp437ToUtf8(cp437);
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
                                           line.sexMark ? "colt" : "filly", line.otherName};
        if (DayOfKey(line.lastRace) == kNoDay) {
            fields.insert(fields.end(), {"", "", "", ""});
        } else {
            const RaceKeyParts race = SplitRaceKey(RaceKeyOfKey(line.lastRace));
            fields.insert(fields.end(), {IsoDate(DayOfKey(line.lastRace)), TrackCode(race.track),
                                         std::to_string(race.race), std::to_string(race.position)});
        }
        const ComboFigures& f = line.figures;
        fields.insert(fields.end(), {std::to_string(f.starts), std::to_string(f.personWins),
                                     f.starts > 0 ? PercentText(f.personWins, f.starts) : "",
                                     f.starts > 0 ? PercentText(f.inTheMoney, f.starts) : ""});
        Row(csv, fields);
    }
    return csv;
}

}  // namespace racelens::workstation
