// What the combination browser counts from each horse's races in the chart
// files: its wins, and its starts, wins and places with the person whose
// list it is, each such start kept with what the race boxes judge it by.
// The walk reads the starter and header records of at most the 30 newest
// races of each horse, once per opening of the browser.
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

// One start with the list's person: the race's surface, distance and track,
// the other person of the start (its jockey for a trainer's list, its
// trainer for a jockey's) and the place.
struct ComboStart {
    uint32_t horseNumber = 0;
    uint16_t distance = 0;     // yards
    uint16_t otherPerson = 0;  // masked like the horse files' numbers
    uint8_t surfaceByte = 0;   // header byte 6
    uint8_t track = 0;
    uint8_t place = 0;  // as shown: 1 to 30, 0 and 31 for none; a dead heat shows 1 twice

    bool won() const { return place == 1; }
    bool inTheMoney() const { return place >= 1 && place <= 3; }
};

struct ComboFigures {
    uint16_t wins = 0;  // in every race walked, whoever trained or rode
    // The races walked in which the list's person was the horse's trainer
    // (jockey), and the wins and the first three places among them.
    uint16_t starts = 0;
    uint16_t personWins = 0;
    uint16_t inTheMoney = 0;
    // The starts counted above, newest first.
    std::vector<ComboStart> personStarts;
};

// The list's person of a starter record: its trainer or its jockey.
uint16_t PersonOfStart(const Record32& starter, PersonKind kind);
// A starter record's horse, other person and place; the race's fields are
// the header's, left 0.
ComboStart StartOf(const Record32& starter, PersonKind kind);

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

// The browser's two summary lines, each after what it counts, so that the
// figures of both stand in the same columns:
// «Listed horses, 30 newest races  Horses ...» for the shown horses' starts
// with the person, «All starts with this trainer    Horses ...» for the
// person's whole record.
std::string ListedSummaryText(const ComboSummary& summary);
std::string RecordSummaryText(PersonKind kind, const ComboSummary& summary);

}  // namespace racelens::workstation
