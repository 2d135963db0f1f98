// The rows of the chart browser's lists: the race dates of the chart map,
// newest first, and for a chosen date the tracks that raced on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/race_dates.h"

namespace racelens::workstation {

// The track list always has at least this many rows.
inline constexpr size_t kTrackListRows = 30;

// LongDateText of each date, one row each («Mon 16-Mar-2020»).
std::vector<std::string> DateRows(const std::vector<RaceDate>& dates);

// What the track list shows before any date is chosen: "1" to "30".
std::vector<std::string> FirstTrackRows();

// The track's name in 15 characters; a track without a name shows its code.
std::string TrackRowText(uint16_t track);

// The tracks that raced on date, in increasing track number: the track of
// each row of TrackRows.
std::vector<uint16_t> TracksOfDate(const RaceDate& date);

// The names of TracksOfDate, then rows of 16 hyphens up to 30 rows. A date
// of more than 30 tracks gets one row per track, so that every track shows.
std::vector<std::string> TrackRows(const RaceDate& date);

}  // namespace racelens::workstation
