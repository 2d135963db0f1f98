#include "core/combo_figures.h"

#include <cstdio>

#include "charts.h"
#include "core/combo_lines.h"

namespace racelens::workstation {

namespace {


}  // namespace

ComboFigures WalkComboRaces(Charts& charts, ChartKey lastRace, uint16_t firstDay, PersonKind kind,
                            uint16_t person) {
    ComboFigures figures;
    ChartKey link = lastRace;
    for (size_t walked = 0; walked < kComboRacesWalked; ++walked) {
        if (DayOfKey(link) == kNoDay || DayOfKey(link) < firstDay) break;
        Record32 starter;
        if (charts.FindRace(link, 0, starter) < 1) break;
        const uint8_t place = StarterShownPosition(starter);
        const bool won = place == 1;
        if (won) ++figures.wins;
        const uint16_t who = kind == PersonKind::kTrainer ? StarterTrainerNumber(starter)
                                                          : StarterJockeyNumber(starter);
        if (who == person) {
            ++figures.starts;
            if (won) ++figures.personWins;
            if (place >= 1 && place <= 3) ++figures.inTheMoney;
        }
        link = PreviousRaceKey(starter);
    }
    return figures;
}

ComboSummary Summarize(const std::vector<ComboLine>& lines) {
    ComboSummary summary;
    summary.horses = lines.size();
    for (const ComboLine& line : lines) {
        summary.starts += line.figures.starts;
        summary.wins += line.figures.personWins;
        summary.inTheMoney += line.figures.inTheMoney;
    }
    return summary;
}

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
    std::snprintf(text, sizeof text,
                  "Horses %4zu   Starts %5zu   Wins %4zu   Win %% %5s   In the money %% %5s",
                  summary.horses, summary.starts, summary.wins,
                  PercentText(summary.wins, summary.starts).c_str(),
                  PercentText(summary.inTheMoney, summary.starts).c_str());
    return text;
}

}  // namespace racelens::workstation
