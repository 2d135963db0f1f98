/*
 * Counts a horse's recent races by following the links from one starter record to the one before,
 * then adds the counts up over the lines and formats them for the summary lines. WalkComboRaces
 * fills the figures of one horse, Summarize totals those of the lines it is given, and the text
 * functions work from the totals alone without reading the charts.
 */
#include "core/combo_figures.h"

#include <cstdio>

#include "charts.h"
#include "core/combo_lines.h"
#include "utilities.h"

namespace racelens::workstation {

namespace {


}  // namespace

uint16_t PersonOfStart(const Record32& starter, PersonKind kind) {
    return kind == PersonKind::kTrainer ? StarterTrainerNumber(starter)
                                        : StarterJockeyNumber(starter);
}

ComboStart StartOf(const Record32& starter, PersonKind kind) {
    ComboStart start;
    start.horseNumber = StarterHorseNumber(starter);
    start.otherPerson = kind == PersonKind::kTrainer ? StarterJockeyNumber(starter)
                                                     : StarterTrainerNumber(starter);
    start.place = StarterShownPosition(starter);
    return start;
}

ComboFigures WalkComboRaces(Charts& charts, ChartKey lastRace, uint16_t firstDay, PersonKind kind,
                            uint16_t person) {
    ComboFigures figures;
    ChartKey link = lastRace;
    for (size_t walked = 0; walked < kComboRacesWalked; ++walked) {
        // Ends the walk at the first race before firstDay instead of skipping it, since the links
        // lead back in time.
        if (DayOfKey(link) == kNoDay || DayOfKey(link) < firstDay) break;
        Record32 starter;
        const int32_t found = charts.FindRace(link, 0, starter);
        // A race that is not found ends the walk too; what was counted up to there is returned.
        if (found < 1) break;
        ComboStart start = StartOf(starter, kind);
        // Counted before the person is compared, so wins with other people are included.
        if (start.won()) ++figures.wins;
        if (PersonOfStart(starter, kind) == person) {
            ++figures.starts;
            if (start.won()) ++figures.personWins;
            if (start.inTheMoney()) ++figures.inTheMoney;
            // The header stands the link's place before the starter.
            const RaceKeyParts race = SplitRaceKey(RaceKeyOfKey(link));
            // Read only for starts with the list's person. If the starter is record 120 and the
            // link's position is 3, the header is record 117.
            Record32 header;
            charts.ReadChartRecord(found - race.position, header);
            start.distance = HeaderDistance(header);
            start.surfaceByte = HeaderSurfaceByte(header);
            start.track = static_cast<uint8_t>(race.track);
            figures.personStarts.push_back(start);
        }
        // Moved on last, because the race's parts and its header are worked out from the current
        // link.
        link = PreviousRaceKey(starter);
    }
    return figures;
}

ComboSummary Summarize(const std::vector<ComboLine>& lines) {
    ComboSummary summary;
    summary.horses = lines.size();
    for (const ComboLine& line : lines) {
        summary.starts += line.figures.starts;
        // Takes personWins and not wins, so that the share is of the same starts that are summed
        // above.
        summary.wins += line.figures.personWins;
        summary.inTheMoney += line.figures.inTheMoney;
    }
    return summary;
}

// The share is taken in twentieths of a percent, then 1 is added and the sum halved, which rounds
// it. For 1 of 6 that is 333, then 334 / 2 = 167, printed as 16.7.
std::string PercentText(size_t part, size_t starts) {
    if (starts == 0) return "-";
    // Rounded in tenths without floating point, so that 1 of 6 is 16.7.
    const unsigned long long tenths = (part * 2000ULL / starts + 1) / 2;
    char text[32];
    std::snprintf(text, sizeof text, "%llu.%llu", tenths / 10, tenths % 10);
    return text;
}

std::string ComboSummaryText(const ComboSummary& summary) {
    char text[128];
    // The widths are minimums: smaller figures are padded to line up, and 100.0 just fills its
    // five places.
    std::snprintf(text, sizeof text,
                  "Horses %4zu   Starts %5zu   Wins %4zu   Win %% %5s   In the money %% %5s",
                  summary.horses, summary.starts, summary.wins,
                  PercentText(summary.wins, summary.starts).c_str(),
                  PercentText(summary.inTheMoney, summary.starts).c_str());
    return text;
}

namespace {

// What a summary line counts, padded to the longest such text and two spaces.
std::string Captioned(std::string caption, const ComboSummary& summary) {
    // The longest caption has 30 characters. A caption longer than 32 would be cut here, so a
    // longer text needs a larger number.
    caption.resize(32, ' ');
    return caption + ComboSummaryText(summary);
}

}  // namespace

std::string ListedSummaryText(const ComboSummary& summary) {
    return Captioned("Listed horses, 30 newest races", summary);
}

std::string RecordSummaryText(PersonKind kind, const ComboSummary& summary) {
    return Captioned(kind == PersonKind::kTrainer ? "All starts with this trainer"
                                                  : "All starts with this jockey",
                     summary);
}

}  // namespace racelens::workstation
