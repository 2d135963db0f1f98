#include "core/racing_database.h"

#include <filesystem>
#include <system_error>

#include "core/folders.h"
#include "database_files.h"

namespace racelens::workstation {

namespace {

constexpr uint16_t kTrainerNumberBits = 0x7FFF;
constexpr uint16_t kJockeyNumberBits = 0x3FFF;

// The entry in the middle of a person index, as the current horse's person;
// 0 when the index has none.
uint16_t MiddlePersonNumber(PersonFiles& persons, uint16_t numberBits) {
    const int32_t count = int32_t{persons.n1()} + persons.n2();
    if (count == 0) return 0;
    PersonEntry entry;
    return persons.ReadEntry(static_cast<uint16_t>(count / 2 + 1), entry) & numberBits;
}

// Whether not one file of a database is in the folder (or there is no
// folder): then a sample written there replaces nothing of the user's.
bool HoldsNoDatabase(const std::string& dataFolder) {
    for (const char* name : kDatabaseFiles) {
        std::error_code error;
        const bool there = std::filesystem::exists(dataFolder + name, error);
        if (there || error) return false;
    }
    return true;
}

// folder as one word of a command line: quoted when it holds anything
// beyond letters, digits and the usual punctuation of paths.
std::string CommandLineWord(const std::string& folder) {
    const bool plain = folder.find_first_not_of(
                           "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                           "0123456789/\\._-+:,@~") == std::string::npos;
    if (plain) return folder;
    // Windows' command line knows double quotes only; the POSIX shells take
    // anything between single quotes as it stands, except a single quote.
    if (kFolderSeparator == '\\') return "\"" + folder + "\"";
    std::string quoted = "'";
    for (const char c : folder)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

void RacingDatabase::Close() {
    jockeys.CloseJockeyFiles();
    trainers.CloseTrainerFiles();
    horses.CloseHorseFiles();
    charts.CloseChartFiles();
}

bool RacingDatabase::isOpen() const {
    return charts.isOpen() || horses.isOpen() || trainers.isOpen() || jockeys.isOpen();
}

CurrentHorse StartDatabase(RacingDatabase& database, const std::string& folder, uint16_t today) {
    DatabaseDates& dates = database.dates;
    dates = {};
    dates.today = today;
    dates.todayDate = DayToDate(today);
    CurrentHorse current;
    try {
        Charts& charts = database.charts;
        charts.OpenChartFiles(folder);
        // An empty database keeps the dates start-up begins with.
        const ChartDateRange range = ReadChartDateRange(charts);
        if (!range.empty) {
            dates.firstChartDay = range.first;
            dates.lastChartDay = range.last;
            dates.lastChartDayText = LongDateText(dates.lastChartDay);
        }

        Horses& horses = database.horses;
        horses.OpenHorseFiles(folder);
        const int64_t horseCount = int64_t{horses.n1()} + horses.n2();
        if (horseCount != 0) {
            Record32 middle;
            horses.ReadHorseRecord(horseCount / 2 + 1, middle);
            current.horseNumber = HorseNumberField(middle);
        }

        database.trainers.OpenTrainerFiles(folder, true);
        current.trainerNumber = MiddlePersonNumber(database.trainers, kTrainerNumberBits);
        database.jockeys.OpenJockeyFiles(folder, true);
        current.jockeyNumber = MiddlePersonNumber(database.jockeys, kJockeyNumberBits);
    } catch (...) {
        database.Close();
        throw;
    }
    return current;
}

namespace {

std::string FailureLines(const IoError& error) {
    std::string text = "File: " + error.file() + "\n";
    if (error.record()) text += "Record: " + std::to_string(*error.record()) + "\n";
    return text + "System message: " + error.osMessage();
}

}  // namespace

std::string RunningFailureText(const IoError& error, std::string_view whatFailed) {
    return std::string(whatFailed) + "\n\n" + FailureLines(error) +
           "\n\nThe file may be damaged, cut short or being written. Once the data service "
           "has delivered the whole database, close Racelens32 and start it again.";
}

std::string RunningFailureInShort(const IoError& error) {
    std::string text = std::filesystem::path(error.file()).filename().string();
    if (error.record()) text += " record " + std::to_string(*error.record());
    return text + " cannot be read";
}

std::string DatabaseFailureText(const IoError& error, const std::string& dataFolder) {
    std::string text = "Racelens32 cannot open the racing database.\n\n";
    text += FailureLines(error) + "\n\n";
    text += "Data folder looked in: " + dataFolder;
    if (HoldsNoDatabase(dataFolder)) {
        text +=
            "\n\nThat folder holds no racing database. To try Racelens on a sample "
            "database, write one there with:\n\n    make_sample --out " +
            CommandLineWord(dataFolder);
    }
    return text;
}

}  // namespace racelens::workstation
