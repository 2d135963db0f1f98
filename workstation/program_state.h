// The workstation's program-wide state: made at start-up, owned by the
// program, read and changed by the main window and the views.
#pragma once

#include <cstdint>
#include <string>

#include "folders.h"
#include "race_date_table.h"
#include "utilities.h"

namespace racelens::workstation {

// The horse the trainer and jockey views start from.
struct CurrentHorse {
    std::string name;  // at most 31 characters
    uint32_t horseNumber = 0;
    uint16_t trainerNumber = 0;
    uint16_t jockeyNumber = 0;
};

struct ProgramState {
    Folders folders;

    uint16_t today = 0;
    CalendarDate todayDate;

    // The chart map's date range; 1 January 2018 until read.
    uint16_t firstChartDay = 0;
    CalendarDate firstChartDate{1, 1, 2018};
    uint16_t lastChartDay = 0;
    CalendarDate lastChartDate{1, 1, 2018};
    std::string lastChartDayText;

    RaceDateTable raceDates;
    CurrentHorse currentHorse;

    // Left and Right walk the horse history list while this is set, the
    // races of the card otherwise; the race chart view clears it.
    bool horseHistoryMode = true;
    bool historyWalk = false;
    int16_t historyWalkIndex = 0;
    // The next lookup shows the current horse instead of the typed name.
    bool showCurrentHorse = false;
    uint8_t alternateViewMode = 0;  // 0 to 3
    // Set: the window stands at half its centred height; clear: at the top.
    bool orientation = true;
    bool historyWindowShownOnce = false;
};

}  // namespace racelens::workstation
