#include "testing/test_database.h"

#include "core/folders.h"
#include "utilities.h"
#include "writer.h"

namespace racelens::workstation::testing {

uint16_t Day(uint16_t year, uint16_t month, uint16_t day) {
    return DateToDay(month, day, year);
}

dbwriter::DatabaseDescription SmallDatabase() {
    dbwriter::DatabaseDescription db;
    db.horses = {{"ARCTIC WREN", 1, 1, 1, 0x80 | 36},
                 {"BRASS LANTERN", 2, 2, 2, 35},
                 {"COPPER KETTLE", 3, 1, 2, 0x80 | 37}};
    db.trainers = {{"ASHBY THOMAS", 1}, {"BELL MARGARET", 2}};
    db.jockeys = {{"CROSS DANIEL", 1}, {"DUNN ELLEN", 2}};
    auto race = [](uint16_t day, uint16_t track, uint16_t number) {
        dbwriter::RaceDescription r;
        r.day = day;
        r.track = track;
        r.race = number;
        r.starters = {{1, 1, 1}, {2, 2, 2}, {3, 1, 2}};
        return r;
    };
    db.races = {race(Day(2020, 3, 2), 2, 1), race(Day(2020, 3, 2), 2, 2),
                race(Day(2020, 3, 9), 121, 4), race(Day(2020, 3, 16), 2, 3)};
    return db;
}

std::string DataFolderOf(const std::string& profile) {
    std::string folder = profile;
    while (!folder.empty() && folder.back() == kFolderSeparator)
        folder.pop_back();
    return FoldersOfProfile(folder).data;
}

std::string WriteProfileDatabase(const std::string& profile,
                                 const dbwriter::DatabaseDescription& db) {
    const std::string folder = DataFolderOf(profile);
    dbwriter::WriteDatabase(folder, db);
    return folder;
}

}  // namespace racelens::workstation::testing
