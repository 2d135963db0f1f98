/*
 * Opens the racing database at start-up, fills the program state from it, and words the message
 * for a failed open. The charts come first because the date range and the race-date table are read
 * from them; horses, trainers and jockeys follow, each giving one number of the current horse. A
 * failure at any step closes the readers and passes the exception on to the caller.
 */
#include "racing_database.h"

namespace racelens::workstation {

namespace {

// Masks for the low 15 and low 14 bits: an entry value of 0xC005 gives trainer 0x4005 but jockey
// 5.
constexpr uint16_t kTrainerNumberBits = 0x7FFF;
constexpr uint16_t kJockeyNumberBits = 0x3FFF;

// The entry in the middle of a person index, as the current horse's person.
uint16_t MiddlePersonNumber(PersonFiles& persons, uint16_t numberBits) {
    // The sum is taken in 32 bits so that two 16-bit counts cannot wrap. Counts 1000 and 201 give
    // 1201 / 2 + 1 = 601; two zero counts still ask for entry 1.
    const int32_t middle = (int32_t{persons.n1()} + persons.n2()) / 2 + 1;
    PersonEntry entry;
    return persons.ReadEntry(static_cast<uint16_t>(middle), entry) & numberBits;
}

}  // namespace

void RacingDatabase::Close() {
    jockeys.CloseJockeyFiles();
    trainers.CloseTrainerFiles();
    horses.CloseHorseFiles();
    charts.CloseChartFiles();
}

// True while even one reader is open, so a partly opened database counts as open.
bool RacingDatabase::isOpen() const {
    return charts.isOpen() || horses.isOpen() || trainers.isOpen() || jockeys.isOpen();
}

void StartDatabase(RacingDatabase& database, ProgramState& state, uint16_t today) {
    const std::string& folder = state.folders.data;
    state.alternateViewMode = 0;
    state.firstChartDay = 0;
    state.firstChartDate = {1, 1, 2018};
    state.lastChartDay = 0;
    state.lastChartDate = {1, 1, 2018};
    state.today = today;
    state.todayDate = DayToDate(today);
    state.currentHorse = {};
    try {
        Charts& charts = database.charts;
        charts.OpenChartFiles(folder);
        const ChartDateRange range = ReadChartDateRange(charts);
        state.firstChartDay = range.first;
        state.firstChartDate = DayToDate(state.firstChartDay);
        state.lastChartDay = range.last;
        state.lastChartDate = DayToDate(state.lastChartDay);
        state.lastChartDayText = LongDateText(state.lastChartDay);
        state.raceDates.Build(charts);

        Horses& horses = database.horses;
        horses.OpenHorseFiles(folder);
        Record32 middle;
        horses.ReadHorseRecord((int64_t{horses.n1()} + horses.n2()) / 2 + 1, middle);
        state.currentHorse.horseNumber = HorseNumberField(middle);

        database.trainers.OpenTrainerFiles(folder, true);
        state.currentHorse.trainerNumber =
            MiddlePersonNumber(database.trainers, kTrainerNumberBits);
        database.jockeys.OpenJockeyFiles(folder, true);
        state.currentHorse.jockeyNumber = MiddlePersonNumber(database.jockeys, kJockeyNumberBits);
    } catch (...) {
        // Only the readers are undone; state keeps whatever was set before the failure.
        database.Close();
        throw;
    }
}

std::string DatabaseFailureText(const IoError& error, const std::string& dataFolder) {
    std::string text = "Racelens32 cannot open the racing database.\n\n";
    text += "File: " + error.file() + "\n";
    if (error.record()) text += "Record: " + std::to_string(*error.record()) + "\n";
    text += "System message: " + error.osMessage() + "\n\n";
    text += "Data folder looked in: " + dataFolder;
    return text;
}

}  // namespace racelens::workstation
