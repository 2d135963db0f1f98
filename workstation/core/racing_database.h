// The racing database as the workstation holds it: the four readers, opened
// once at start-up and closed when the main window closes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "charts.h"
#include "core/current_horse.h"
#include "horses.h"
#include "io_error.h"
#include "persons.h"
#include "utilities.h"

namespace racelens::workstation {

// What start-up reads of the database and the calendar, fixed for the run.
struct DatabaseDates {
    uint16_t today = 0;
    CalendarDate todayDate;

    // The chart map's date range; 0 until read.
    uint16_t firstChartDay = 0;
    uint16_t lastChartDay = 0;
    std::string lastChartDayText;
};

struct RacingDatabase {
    Charts charts;
    Horses horses;
    Trainers trainers;
    Jockeys jockeys;
    DatabaseDates dates;

    // Jockeys, trainers, horses, charts; readers that are not open are skipped.
    void Close();
    bool isOpen() const;
};

// The database start-up: opens every file below dataFolder, reads the chart
// map's date range into database.dates, and gives the current horse's
// numbers from the middle of the horse and person indexes. An empty database
// opens: its dates stay as they start and an empty index gives the number 0.
// The chart browser reads the race dates itself, at its first showing. Throws
// IoError for the first file that fails; the readers opened before it are
// closed again.
CurrentHorse StartDatabase(RacingDatabase& database, const std::string& dataFolder, uint16_t today);

// The message for a database that cannot be opened at start-up: the file,
// the system's words and the folder looked in; when that folder holds no
// database file at all, also how to write a sample database there.
std::string DatabaseFailureText(const IoError& error, const std::string& dataFolder);

// What failed, when the place that read says nothing of its own.
inline constexpr char kNotShownText[] =
    "Racelens32 could not read a file it needs; what was asked for is not shown.";

// The message for a read that fails while the workstation runs, in the same
// form: whatFailed (the place's own sentence), the file, the record, the
// system's words, and what the user can do.
std::string RunningFailureText(const IoError& error, std::string_view whatFailed = kNotShownText);

// The same failure in a few words, for a row of a list that has no room for
// the whole message: «CHART.IDX record 4711 cannot be read». The file's name
// without its folder, which is the data folder for every file a row reads.
std::string RunningFailureInShort(const IoError& error);

}  // namespace racelens::workstation
