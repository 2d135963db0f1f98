// The past-performance page of one horse: a header line with the days since
// its last race, its age, sex mark, name and trainer; one line for each of
// its seven most recent races (days, date and race, condition, distance and
// surface, finishing position, margin, the figure on a scale around the
// newest race's figure, jockey, race class); spacer lines for layoffs of a
// month or more and lines for changes of trainer; the closing line. Races 8
// to 30 are only followed, for the race list that the race chart view walks.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/race_list.h"
#include "core/racing_database.h"
#include "core/text_screen.h"
#include "records.h"

namespace racelens::workstation {

// Days shown for a layoff of 999 days or more.
inline constexpr uint16_t kMostDaysShown = 999;

// What a drawn page hands on to the race list and the current horse.
struct PastPerformancePage {
    std::array<ChartKey, RaceList::kSlots> keys{};  // slots 1 to 31 from the chain
    std::array<int32_t, RaceList::kSlots> records{};
    int16_t count = 0;
    uint16_t trainerNumber = 0;  // bits 0-14 of the horse record's
    uint16_t jockeyNumber = 0;   // the newest race's jockey, or the horse record's as stored
};

// Draws the page of the horse whose index record is horse into screen, from
// the cursor on (show horse has written the two blank lines above it). key is
// the name padded to 24 characters, as the header shows it; alternateViewMode
// (0 to 3) chooses what the figure columns show. keys and records of slot 0
// are left to the caller. Throws IoError when a file cannot be read.
PastPerformancePage DrawPastPerformances(RacingDatabase& database, const Record32& horse,
                                         const std::string& key, int alternateViewMode,
                                         TextScreen& screen);

}  // namespace racelens::workstation
