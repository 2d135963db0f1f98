// The result chart of one race as a text page: date, track and race number,
// class, distance and surface, track condition and final time, then one row
// for each of the first 14 starters in finishing order with the starter's
// previous race, age, sex mark, name, finishing position, margin, figure,
// trainer and jockey.
#pragma once

#include <cstdint>
#include <string>

#include "records.h"

namespace racelens::workstation {

struct RacingDatabase;
class TextScreen;

inline constexpr int kChartStarterRows = 14;  // rows 10 to 23

// Clears page and draws the chart of the race that record belongs to: record
// is a starter record of the race and key its chart key as the race list
// holds it, whose position field is the record's distance from the race's
// header (at least 1 record into the file). Reads the header, the starters
// shown, their horses and persons, and the trailer. Throws IoError when a
// record cannot be read; page is then half drawn and is the caller's to drop.
void DrawRaceChartPage(RacingDatabase& database, ChartKey key, int32_t record, TextScreen& page);

// A race's distance and surface as its chart shows them, from its header
// record: furlongs with one decimal, "f", then the surface (« 6.0f (T)»).
std::string DistanceSurfaceText(const Record32& header);

}  // namespace racelens::workstation
