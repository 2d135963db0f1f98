// The console tool's block of one horse: its last races collected from the
// chart files, ordered, and laid out with the figure graph.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "charts.h"
#include "horses.h"
#include "persons.h"
#include "records.h"

namespace racelens::quickie {

inline constexpr size_t kMaxRaces = 7;

// A race as the block uses it: the header record, the horse's starter
// record (a winner's with the second finisher's margin) and the trailer's
// race class block.
struct RaceEntry {
    Record32 header{};
    Record32 starter{};
    std::array<uint8_t, 4> classBlock{};
};

// What the lookup of a typed line finds, before its block is printed.
struct FoundHorse {
    std::string name;  // the first 31 characters upper-cased, padded or cut to 24
    // The horse is in the index and its last race within the chart files'
    // range: its block is printed.
    bool shown = false;
    Record32 horse{};              // its index record, when shown
    std::vector<RaceEntry> races;  // ordered, when shown
};

// Looks line up in the horse index and collects the horse's races into
// found, whose room is reused. Reads the horse and chart files only, so
// that it may run on another thread than the block's printing once the
// files are being loaded ahead (RecordFile::PrepareLoadAhead).
void FindHorseRaces(const std::string& line, const Horses& horses, Charts& charts,
                    uint16_t firstChartDay, FoundHorse& found);

// Up to seven races from lastRace backwards into races, whose room is
// reused; most recent first once ordered.
void CollectRaces(Charts& charts, ChartKey lastRace, uint16_t firstChartDay,
                  std::vector<RaceEntry>& races);
// Exchange sort on the header's chart key, newest first.
void OrderRaces(std::vector<RaceEntry>& races);

struct Par {
    int value = 0;                  // mean of the figure values, halves to even
    int column = 0;                 // the figure of the par value
    uint16_t usualDistance = 1320;  // 1760 for a router, else 1320
};
Par ParOfRaces(const std::vector<RaceEntry>& races);

class PersonTexts;

// Appends the block to text (code page 437 bytes), each line with its line
// end, the empty first line included: name is the name as typed, 20
// characters; horse is the horse's index record.
void AppendBlock(std::string& text, std::string_view name, const Record32& horse,
                 const std::vector<RaceEntry>& races, uint16_t today, PersonTexts& persons);
// The block of what a lookup found, which shows the name as typed, its first
// 20 characters; nothing when the horse is not shown.
void AppendFoundBlock(std::string& text, const FoundHorse& found, uint16_t today,
                      PersonTexts& persons);

// The same block as lines without their line ends.
std::vector<std::string> BlockLines(const std::string& name, const Record32& horse,
                                    const std::vector<RaceEntry>& races, uint16_t today,
                                    Trainers& trainers, Jockeys& jockeys);

}  // namespace racelens::quickie
