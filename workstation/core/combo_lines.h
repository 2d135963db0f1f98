// The lines of the combination browser: one for each horse of a trainer's
// or a jockey's horse list, with the horse's age, sex mark and name, the
// other person (the horse's jockey for a trainer, its trainer for a
// jockey) and its last race. Each line keeps what it was made of, so that
// the browser can sort and choose by it without reading the files again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/combo_figures.h"
#include "core/person_record.h"
#include "records.h"

namespace racelens::workstation {

struct RacingDatabase;

// Whose horses the browser lists.
enum class PersonKind { kTrainer, kJockey };

inline constexpr size_t kComboLineWidth = 60;

struct ComboLine {
    std::string text;       // 60 characters, code page 437
    std::string horseName;  // the whole name, up to 24 characters, no trailing spaces
    uint32_t horseNumber = 0;
    uint8_t age = 0;       // years, counted modulo 256 as the line shows it
    bool sexMark = false;  // "+" when set, "^" when clear
    // The other person: the jockey number for a trainer's list, the
    // trainer number for a jockey's.
    uint16_t otherPerson = 0;
    ChartKey lastRace = kNoRace;
    // The last race's header, when the chart files hold it.
    bool lastRaceOnFile = false;
    uint16_t lastRaceDistance = 0;  // yards
    uint8_t lastRaceSurface = 0;    // header byte 6: surface, condition, starred bit
    // The other person's whole name, no trailing spaces; empty for a
    // number without a person.
    std::string otherName;
    ComboFigures figures;
};

// What the Track and Human filters compare each line with: the followed
// horse's last race and its other person, when the horse files hold it.
struct ComboReference {
    uint32_t followedHorse = 0;
    bool known = false;
    ChartKey lastRace = kNoRace;
    uint16_t otherPerson = 0;
};

struct ComboTable {
    std::vector<ComboLine> lines;
    // The followed horse's line when the list holds it, otherwise the
    // middle line but at most line 23; -1 for an empty list.
    int selectedRow = -1;
    ComboReference reference;
    // The person's every start in the chart files.
    PersonRecord record;
};

// The lines of person's horse list (person is masked to the kind's number
// bits first), in the list's order. A horse number that the horse files do
// not resolve is left out. followedHorse is the horse last shown. Each
// line's figures come from a walk of the horse's races, the person's whole
// record from a walk of the chart file. Throws IoError
// when a record cannot be read.
ComboTable BuildComboTable(RacingDatabase& database, PersonKind kind, uint16_t person,
                           uint32_t followedHorse);

// The line of one horse record: horse is the record, otherName the other
// person's 48-character name, thisYear today's year.
std::string ComboLineText(const Record32& horse, const std::string& otherName, uint16_t thisYear);

}  // namespace racelens::workstation
