// The racing database as the workstation holds it: the four readers, opened
// once at start-up and closed when the main window closes.
#pragma once

#include <cstdint>
#include <string>

#include "charts.h"
#include "horses.h"
#include "io_error.h"
#include "persons.h"
#include "program_state.h"

namespace racelens::workstation {

struct RacingDatabase {
    Charts charts;
    Horses horses;
    Trainers trainers;
    Jockeys jockeys;

    // Jockeys, trainers, horses, charts; readers that are not open are skipped.
    void Close();
    bool isOpen() const;
};

// The database start-up: opens every file below state.folders.data, reads the
// chart map's date range, builds the race-date table and takes the current
// horse's numbers from the middle of the horse and person indexes. Throws
// IoError for the first file that fails; the readers opened before it are
// closed again.
void StartDatabase(RacingDatabase& database, ProgramState& state, uint16_t today);

// The message for a database that cannot be opened at start-up.
std::string DatabaseFailureText(const IoError& error, const std::string& dataFolder);

}  // namespace racelens::workstation
