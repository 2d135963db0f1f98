/*
 * Describes three racing databases in memory and writes a chosen one to disk under a test profile.
 * A test takes a description, may alter it, and passes it to WriteProfileDatabase, which derives
 * the data folder and has the writer fill it. Races refer to horses, trainers and jockeys by
 * number, so the numbers must match the lists beside them, save for one deliberate gap in
 * FieldDatabase. The files must be written before the program or a view opens the folder.
 */
#include "testing/test_database.h"

#include "core/folders.h"
#include "utilities.h"
#include "writer.h"

namespace racelens::workstation::testing {

// Takes year, month, day, while DateToDay takes month, day, year. The three parameters share one
// type, so a swapped pair would compile unnoticed.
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
    // Every race gets the same field. The triples repeat the numbers in the horses' rows, so {3,
    // 1, 2} is COPPER KETTLE's.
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

dbwriter::DatabaseDescription FigureDatabase() {
    enum : uint32_t { kGraphed = 1, kNeverRan, kNoFigures, kNewestWithout, kFiller = 20 };
    constexpr uint8_t kDirt = 0, kTurf = 1, kArtificial = 2;
    // The condition sits above the two surface bits: artificial and sloppy is 2 | 8 = 10, dirt and
    // muddy 0 | 12 = 12.
    constexpr uint8_t kSloppy = 2 << 2, kMuddy = 3 << 2;
    // The figure bytes as stored: the race's header byte 29, the starter's byte 31.
    auto FigureRace = [](uint16_t day, uint16_t track, uint16_t number, uint8_t surface,
                         uint8_t raceByte, uint32_t horse, uint8_t starterByte, uint8_t place) {
        dbwriter::RaceDescription r;
        r.day = day;
        r.track = track;
        r.race = number;
        r.distance = 1320;
        r.surface = surface;
        r.raceFigures = {raceByte, 120, 120};
        // The field is just long enough for the horse to finish at place: fillers sharing one
        // number take the places before it. Place 11 gives ten fillers and then the horse, place 1
        // the horse alone.
        for (uint8_t p = 1; p <= place; ++p) {
            dbwriter::StarterDescription s;
            s.horse = p == place ? horse : kFiller;
            s.trainer = 1;
            s.jockey = 1;
            s.figures = {120, 120, 120, p == place ? starterByte : uint8_t{120}};
            r.starters.push_back(s);
        }
        return r;
    };
    dbwriter::DatabaseDescription db;
    db.trainers = {{"ASHBY THOMAS", 1}};
    db.jockeys = {{"CROSS DANIEL", 1}};
    db.horses = {{"GRAPHED", kGraphed, 1, 1, 35},
                 {"NEVER RAN", kNeverRan, 1, 1, 35},
                 {"NO FIGURES", kNoFigures, 1, 1, 35},
                 {"NEWEST WITHOUT", kNewestWithout, 1, 1, 35},
                 {"ZZ FILLER", kFiller, 1, 1, 35}};
    auto& r = db.races;
    // GRAPHED, newest first; figure = (race value + starter value + 80) / 4.
    r.push_back(FigureRace(Day(2020, 3, 10), 2, 3, kDirt, 120, kGraphed, 160, 2));  // 30
    // A value in the formula is the stored byte less 120: bytes 140 and 120 give (20 + 0 + 80) / 4
    // = 25. The days are the gap to the next newer race.
    r.push_back(FigureRace(Day(2020, 2, 25), 2, 5, kTurf, 140, kGraphed, 120, 1));  // 25, 14 days
    // Races marked as having no figure carry a byte of 241 or more, here the starter's 250.
    r.push_back(FigureRace(Day(2020, 2, 10), 2, 2, kDirt, 120, kGraphed, 250, 3));  // none, 15 days
    r.push_back(FigureRace(Day(2020, 1, 20), 2, 4, kArtificial | kSloppy, 120, kGraphed, 100,
                     11));  // 15, 21 days
    r.push_back(FigureRace(Day(2019, 12, 1), 2, 1, kDirt | kMuddy, 120, kGraphed, 120, 1));  // 20, 50
    r.push_back(FigureRace(Day(2019, 11, 20), 2, 6, kDirt, 245, kGraphed, 120, 1));  // none, 11 days
    r.push_back(FigureRace(Day(2019, 10, 11), 2, 7, kDirt, 120, kGraphed, 200, 1));  // 40, 40 days
    // Every race without a figure, by either byte.
    r.push_back(FigureRace(Day(2020, 3, 2), 2, 1, kDirt, 241, kNoFigures, 120, 1));
    r.push_back(FigureRace(Day(2020, 2, 2), 2, 1, kDirt, 120, kNoFigures, 255, 1));
    // The newest race has no race figure: the base comes from the one before.
    r.push_back(FigureRace(Day(2020, 3, 3), 2, 1, kDirt, 250, kNewestWithout, 120, 1));
    // This race supplies the base: (40 + 0 + 80) / 4 = 30.
    r.push_back(FigureRace(Day(2020, 2, 3), 2, 1, kDirt, 160, kNewestWithout, 120, 1));
    return db;
}

// Place 1 gives A and 14 gives N; only 1 to 26 yield a letter.
std::string FieldName(int place) {
    return std::string("FIELD ") + static_cast<char>('A' + place - 1);
}

dbwriter::DatabaseDescription FieldDatabase() {
    constexpr int kField = 14;
    constexpr uint32_t kNoSuchHorse = 25;  // within HORSE.MAP, but no horse
    auto starter = [](uint32_t horse, uint8_t figure) {
        dbwriter::StarterDescription s;
        s.horse = horse;
        s.trainer = 1;
        s.jockey = 1;
        s.margin = 6;
        s.figures = {120, 120, 120, figure};
        return s;
    };
    auto race = [](uint16_t day, uint16_t number, std::vector<dbwriter::StarterDescription> field) {
        dbwriter::RaceDescription r;
        r.day = day;
        r.track = 2;
        r.race = number;
        r.raceFigures = {120, 120, 120};
        r.starters = std::move(field);
        return r;
    };
    dbwriter::DatabaseDescription db;
    db.trainers = {{"ASHBY THOMAS", 1}};
    db.jockeys = {{"CROSS DANIEL", 1}};
    std::vector<dbwriter::StarterDescription> field, earlier;
    for (int place = 1; place <= kField; ++place) {
        const auto number = static_cast<uint32_t>(place);
        db.horses.push_back({FieldName(place), number, 1, 1, 35});
        // Bytes rise from 104 to 156 here and fall from 156 to 104 in the earlier race, so the two
        // races rank the horses in opposite orders.
        field.push_back(starter(number, static_cast<uint8_t>(100 + 4 * place)));
        earlier.push_back(starter(number, static_cast<uint8_t>(160 - 4 * place)));
    }
    // Number 30 lies beyond kNoSuchHorse, which leaves 25 inside the range of horse numbers but
    // unassigned.
    db.horses.push_back({"LATE HORSE FROM ABERDEEN", 30, 1, 1, 36});
    db.races.push_back(race(Day(2020, 3, 16), 2, field));
    db.races.push_back(race(Day(2020, 3, 2), 1, earlier));
    db.races.push_back(
        race(Day(2020, 3, 9), 4, {starter(1, 120), starter(kNoSuchHorse, 120), starter(30, 120)}));
    return db;
}

std::string DataFolderOf(const std::string& profile) {
    std::string folder = profile;
    // Trailing separators are dropped, so "p//" and "p" lead to the same folder.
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
