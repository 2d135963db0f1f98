// What the combination browser counts from each horse's races in the chart
// files: its wins, and its starts, wins and places with the person whose
// list it is. The walk reads only the starter records, at most the 30
// newest races of each horse, once per opening of the browser.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records.h"

namespace racelens {
class Charts;
}

namespace racelens::workstation {

enum class PersonKind;
struct ComboLine;

inline constexpr size_t kComboRacesWalked = 30;

struct ComboFigures {
    uint16_t wins = 0;  // in every race walked, whoever trained or rode
    // The races walked in which the list's person was the horse's trainer
    // (jockey), and the wins and the first three places among them.
    uint16_t starts = 0;
    uint16_t personWins = 0;
    uint16_t inTheMoney = 0;
};

// Follows a horse's races back from lastRace, as the past performances do:
// at most 30, and none dated before firstDay. person is masked already.
ComboFigures WalkComboRaces(Charts& charts, ChartKey lastRace, uint16_t firstDay, PersonKind kind,
                            uint16_t person);

// The figures of the summary line over the shown horses.
struct ComboSummary {
    size_t horses = 0;
    size_t starts = 0;
    size_t wins = 0;
    size_t inTheMoney = 0;
};

ComboSummary Summarize(const std::vector<ComboLine>& lines);

// A share of starts as a percentage with one decimal («16.7»); "-" without
// starts.
std::string PercentText(size_t part, size_t starts);

// «Horses   12   Starts   85   Wins   14   Win % 16.5   In the money % 41.2»
std::string ComboSummaryText(const ComboSummary& summary);

}  // namespace racelens::workstation
