/*
 * Writes a small racing database with the writer library, exports it to SQLite and compares the
 * rows with expectations worked out in two ways. The first tests spell out the rows by hand from
 * the fixture's values; the next ones walk the written files through the readers and demand the
 * same rows and the same counts. The last ones look at query plans and at chart map entries
 * altered after writing. Each test starts from its own folder, filled and exported in SetUp, and
 * reads the result through separate read-only connections.
 */
#include "database_export.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "charts.h"
#include "database_files.h"
#include "horses.h"
#include "io_error.h"
#include "persons.h"
#include "progress_bar.h"
#include "sqlite_database.h"
#include "temp_folder.h"
#include "utilities.h"
#include "writer.h"

namespace racelens::exporter {
namespace {

using dbwriter::DatabaseDescription;
using dbwriter::HorseDescription;
using dbwriter::PersonDescription;
using dbwriter::RaceDescription;
using dbwriter::StarterDescription;

using Value = std::optional<std::string>;  // a column as text; none for NULL
using Row = std::vector<Value>;

// The rows of a query, every column as SQLite's text of it.
std::vector<Row> Rows(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db) << " in " << sql;
    std::vector<Row> rows;
    // EXPECT does not leave the function, so after a failed prepare the code gets here with a null
    // statement; the test on it makes the result empty.
    while (statement && sqlite3_step(statement) == SQLITE_ROW) {
        Row row;
        for (int c = 0; c < sqlite3_column_count(statement); ++c) {
            const unsigned char* text = sqlite3_column_text(statement, c);
            row.push_back(text ? Value(reinterpret_cast<const char*>(text)) : std::nullopt);
        }
        rows.push_back(row);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

// Anything but one row with one non-NULL column gives the marker text, so a comparison with a
// count fails instead of reading past the rows.
std::string One(const std::string& file, const std::string& sql) {
    const std::vector<Row> rows = Rows(file, sql);
    return rows.size() == 1 && rows[0].size() == 1 && rows[0][0] ? *rows[0][0] : "(no value)";
}

// A name of the records as the export should hold it: trailing spaces off,
// character 127 as the house symbol (the only character of a packed name
// beyond ASCII).
std::string Utf8(std::string name) {
    // For a name of spaces only, find_last_not_of gives npos, npos + 1 wraps to 0, and the whole
    // name is erased.
    name.erase(name.find_last_not_of(' ') + 1);
    // Each pass replaces one byte with the symbol's UTF-8 bytes, none of which is 0x7F, so the
    // loop ends.
    for (size_t at; (at = name.find('\x7F')) != std::string::npos;)
        name.replace(at, 1, "\u2302");
    return name;
}

Value N(int64_t v) {
    return std::to_string(v);
}
const Value kNull = std::nullopt;

uint16_t Day(uint16_t year, uint16_t month, uint16_t day) {
    return DateToDay(month, day, year);
}

StarterDescription Starter(uint32_t horse, uint16_t trainer, uint16_t jockey, uint8_t margin,
                           std::array<uint8_t, 4> figures) {
    StarterDescription s;
    s.horse = horse;
    s.trainer = trainer;
    s.jockey = jockey;
    s.margin = margin;
    s.figures = figures;
    return s;
}

// Three races on two days, one of them in the chart map's second run; four
// horses, one that never ran and one in the horse index's second run;
// persons with gaps in their numbers and character 127 (the house symbol of
// code page 437) in their names.
DatabaseDescription Fixture() {
    DatabaseDescription db;
    // Numbers 3 and 4 are gaps among the trainers, yet horse 7 names trainer 4: its rows have to
    // keep that number without a trainers row for it. Trainer 5 brings its own list, 7 before 1,
    // which sorting by horse number would turn round.
    db.trainers = {{"SMITH JOHN", 1},
                   {"O'NEIL\x7F PAT", 2, true},
                   {"BROWN-JONES A.", 5, false, std::vector<uint32_t>{7, 1}}};
    db.jockeys = {{"DOE JANE", 1}, {"@ROE \x7F\x7FRICHARD", 3, true}};
    // In the fifth value bit 7 is the sex mark and the rest counts years from 1980: 0x80 | 36 is
    // expected back as "+" and 2016, plain 35 as "^" and 2015.
    db.horses = {{"GALLANT FOX", 1, 1, 1, 0x80 | 36},
                 {"O'BRIEN\x7F", 2, 2, 3, 35, std::nullopt, true},
                 {"NEVER RAN", 5, 5, 0, 40},
                 {"SEABISCUIT", 7, 4, 1, 33}};

    RaceDescription a;  // a claiming sprint on a fast main track
    a.day = Day(2020, 2, 8);
    a.track = 2;
    a.race = 5;
    a.distance = 1320;
    a.surface = 0;
    // Stored around a middle of 120: 123 is an offset of 3. The race figures 140 and 130 below
    // likewise stand for 20 and 10, while 241 is above 240 and becomes NULL.
    a.conditionOffset = 123;
    a.finalTime = 7240;
    a.raceFigures = {140, 130, 241};
    a.classBlock = {0, 0, 0x70, 0x17};
    // The winner's margin of 99 must not show: the export takes the second's 6, in quarters, so
    // both rows hold 1.5. The figures 255 and the margin 250 are above 240 and give NULL, as do
    // trainer 0 and jockey 0.
    a.starters = {Starter(1, 1, 1, 99, {110, 120, 130, 150}),
                  Starter(2, 2, 3, 6, {255, 255, 255, 255}),
                  Starter(7, 0, 0, 250, {100, 101, 241, 100})};
    // Outside the shown positions 1 to 30, so the position column is NULL although the place is
    // still 3.
    a.starters[2].shownPosition = 0;

    RaceDescription b;  // a maiden route taken off the inner turf, a field of one
    b.day = Day(2020, 3, 14);
    b.track = 127;
    b.race = 15;
    b.distance = 1760;
    // Surface in the two lowest bits, condition from bit 2, star at 0x20: the value 0x2F is
    // expected back as "inner turf", "soft" and starred 1.
    b.surface = 3 | (3 << 2) | 0x20;
    b.conditionOffset = 100;
    b.finalTime = 9999;
    b.raceFigures = {241, 120, 120};
    b.classBlock = {9, 0, 0, 0};
    // With no second starter the winner keeps its own margin, 14 / 4 = 3.5. Its fourth figure
    // stands for 30, but the race's first is 241, so the combined figure is NULL.
    b.starters = {Starter(1, 5, 1, 14, {120, 120, 120, 150})};

    RaceDescription c;  // on the artificial track, from a later delivery
    c.day = Day(2020, 3, 14);
    c.track = 38;
    c.race = 1;
    c.distance = 1210;
    c.surface = 2 | (2 << 2);
    c.raceFigures = {120, 0, 240};
    c.classBlock = {0x68, 0, 0, 0};
    c.starters = {Starter(7, 4, 1, 0, {120, 120, 120, 160}),
                  Starter(2, 2, 3, 3, {120, 120, 120, 200})};
    c.starters[1].shownPosition = 3;
    // The other two races fill the first run, so this one's map entry is record 3, which the map
    // entry test at the end relies on.
    c.secondRun = true;

    db.races = {a, b, c};
    return db;
}

class DatabaseExportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dbwriter::WriteDatabase(Folder(), Fixture());
        Export();
    }

    void Export() {
        // Export runs again after a test has altered the files, and Write expects an empty
        // database, so the earlier result goes first. The stream then leaves an empty file, which
        // SQLite opens as an empty database.
        std::filesystem::remove(output_);
        std::ofstream{output_};
        DatabaseExport source(Folder());
        SqliteDatabase db(output_);
        ProgressBar hidden(-1, false);
        source.Write(db, hidden);
        // The export holds SQLite's exclusive lock until its connection closes, and Rows opens the
        // file on another one.
        db.Close();
    }

    std::string Folder() const { return folder_.path() + "Data/"; }
    uint64_t MapRecords(const char* file, uint64_t size) const {
        return std::filesystem::file_size(Folder() + file) / size;
    }

    // The header record the chart search gives for a race of the fixture.
    int32_t RaceId(uint16_t day, uint16_t track, uint16_t race) {
        // Ids are record numbers that depend on how the writer lays out the race blocks, so the
        // tests look them up rather than spell them out. The search argument 5 is the one the
        // export passes.
        Charts charts;
        charts.OpenChartFiles(Folder());
        const ChartKey key = MakeChartKey(day, track, race, 0);
        Record32 header;
        return charts.FindRace(key, 5, header);
    }

    // Declared before output_, whose initializer calls folder_.path(); members are initialized in
    // the order of declaration.
    testing::TempFolder folder_;
    const std::string output_ = folder_.path() + "out.sqlite";
};

TEST_F(DatabaseExportTest, EveryRaceWithItsFields) {
    // Sorted by date and then track, so track 38 comes before track 127 on the day they share. The
    // final time is stored in hundredths: 7240 gives 72.4.
    const std::vector<Row> expected = {
        {N(RaceId(Day(2020, 2, 8), 2, 5)), "2020-02-08", "2", "Aqu", "Aqueduct", "5", "1320",
         "dirt", "0", "fast", "3", "72.4", "3", "20", "10", kNull, "C150"},
        {N(RaceId(Day(2020, 3, 14), 38, 1)), "2020-03-14", "38", "SAx", "Santa Anita", "1", "1210",
         "artificial", "0", "slop", "0", "0.0", "2", "0", "-120", "120", "A3"},
        {N(RaceId(Day(2020, 3, 14), 127, 15)), "2020-03-14", "127", "Aik", "Aiken", "15", "1760",
         "inner turf", "1", "soft", "-20", "99.99", "1", kNull, "0", "0", "MSW"},
    };
    EXPECT_EQ(Rows(output_,
                   "SELECT id, date, track, code, name, race, distance, surface, starred, "
                   "condition, condition_offset, final_time, starters, figure_value, "
                   "extra_value_1, extra_value_2, class "
                   "FROM races JOIN tracks ON tracks.number = races.track ORDER BY date, track"),
              expected);
}

TEST_F(DatabaseExportTest, EveryStarterWithItsFields) {
    const Value a = N(RaceId(Day(2020, 2, 8), 2, 5));
    const Value b = N(RaceId(Day(2020, 3, 14), 127, 15));
    const Value c = N(RaceId(Day(2020, 3, 14), 38, 1));
    // The figure comes from the sum of the race's first value and the starter's fourth: 20 + 30 =
    // 50 is expected as 32, 20 - 20 = 0 as 20, and 0 + 80 as 40.
    const std::vector<Row> expected = {
        // race, place, horse, position, margin (the winner's: the second's),
        // figure, figure values, trainer, jockey, previous race
        {a, "1", "1", "1", "1.5", "32", "30", "-10", "0", "10", "1", "1", kNull},
        {a, "2", "2", "2", "1.5", kNull, kNull, kNull, kNull, kNull, "2", "3", kNull},
        {a, "3", "7", kNull, kNull, "20", "-20", "-20", "-19", kNull, kNull, kNull, kNull},
        {b, "1", "1", "1", "3.5", kNull, "30", "0", "0", "0", "5", "1", a},
        {c, "1", "7", "1", "0.75", "30", "40", "0", "0", "0", "4", "1", a},
        {c, "2", "2", "3", "0.75", "40", "80", "0", "0", "0", "2", "3", a},
    };
    std::vector<Row> rows = Rows(output_,
                                 "SELECT race, place, horse, position, margin, figure, "
                                 "figure_value, extra_value_1, extra_value_2, extra_value_3, "
                                 "trainer, jockey, previous_race FROM starters");
    std::sort(rows.begin(), rows.end());
    std::vector<Row> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(rows, sorted);
}

TEST_F(DatabaseExportTest, EveryHorseWithItsFields) {
    // Horse 5 has jockey 0 and no race, hence the two NULLs; horses 2 and 7 last ran in the second
    // run's race, so their links have to resolve there.
    const std::vector<Row> expected = {
        {"1", "GALLANT FOX", "2016", "+", "1", "1", N(RaceId(Day(2020, 3, 14), 127, 15))},
        {"2", "O'BRIEN⌂", "2015", "^", "2", "3", N(RaceId(Day(2020, 3, 14), 38, 1))},
        {"5", "NEVER RAN", "2020", "^", "5", kNull, kNull},
        {"7", "SEABISCUIT", "2013", "^", "4", "1", N(RaceId(Day(2020, 3, 14), 38, 1))},
    };
    EXPECT_EQ(Rows(output_,
                   "SELECT number, name, foaling_year, sex_mark, trainer, jockey, last_race "
                   "FROM horses ORDER BY number"),
              expected);
}

TEST_F(DatabaseExportTest, EveryPersonAndHorseList) {
    EXPECT_EQ(
        Rows(output_, "SELECT number, name FROM trainers ORDER BY number"),
        (std::vector<Row>{{"1", "SMITH JOHN"}, {"2", "O'NEIL⌂ PAT"}, {"5", "BROWN-JONES A."}}));
    EXPECT_EQ(Rows(output_, "SELECT number, name FROM jockeys ORDER BY number"),
              (std::vector<Row>{{"1", "DOE JANE"}, {"3", "@ROE ⌂⌂RICHARD"}}));
    // A list keeps its own order; derived lists go by horse number.
    EXPECT_EQ(
        Rows(output_, "SELECT trainer, entry, horse FROM trainer_horses ORDER BY 1, 2"),
        (std::vector<Row>{{"1", "1", "1"}, {"2", "1", "2"}, {"5", "1", "7"}, {"5", "2", "1"}}));
    EXPECT_EQ(Rows(output_, "SELECT jockey, entry, horse FROM jockey_horses ORDER BY 1, 2"),
              (std::vector<Row>{{"1", "1", "1"}, {"1", "2", "7"}, {"3", "1", "2"}}));
}

// The whole export against the readers: what each of them gives by number
// or by key is a row, and there is no other row.
TEST_F(DatabaseExportTest, HorsesAsTheReadersGiveThem) {
    Horses horses;
    horses.OpenHorseFiles(Folder());
    Charts charts;
    charts.OpenChartFiles(Folder());
    size_t count = 0;
    for (uint32_t n = 1; n < MapRecords("HORSE.MAP", 4); ++n) {
        Record32 horse;
        std::string name = horses.HorseOfNumber(n, horse);
        if (name.empty()) continue;
        ++count;
        UnpackName(name, 255, 24);
        Record32 race;
        const int32_t last = charts.FindRace(LastRaceKey(horse), 5, race);
        EXPECT_EQ(
            Rows(output_, "SELECT name, last_race FROM horses WHERE number = " + std::to_string(n)),
            (std::vector<Row>{{Utf8(name), last > 0 ? N(last) : kNull}}))
            << "horse " << n;
    }
    // The loop has checked a row for each horse the readers know; equal counts show that there are
    // no others.
    EXPECT_EQ(One(output_, "SELECT count(*) FROM horses"), std::to_string(count));
}

TEST_F(DatabaseExportTest, RacesAndStartersAsTheReadersGiveThem) {
    Charts charts;
    charts.OpenChartFiles(Folder());
    size_t starters = 0;
    std::set<int32_t> races;
    // The second run follows the first without a gap, so records 1 to n1 + n2 cover both.
    for (int64_t n = 1; n <= int64_t{charts.n1()} + charts.n2(); ++n) {
        MapRecord entry;
        charts.ReadChartMap(n, entry);
        Record32 header;
        const int32_t h = charts.FindRace(MapEntryKey(entry), 5, header);
        races.insert(h);
        for (uint8_t p = 1; p <= HeaderStarterCount(header); ++p) {
            ++starters;
            Record32 starter;
            // A race block is the header at h, then its starters from h + 1 on in place order.
            charts.ReadChartRecord(h + p, starter);
            Record32 previous;
            const int32_t before = charts.FindRace(PreviousRaceKey(starter), 5, previous);
            EXPECT_EQ(Rows(output_, "SELECT horse, previous_race FROM starters WHERE race = " +
                                        std::to_string(h) + " AND place = " + std::to_string(p)),
                      (std::vector<Row>{
                          {N(StarterHorseNumber(starter)), before > 0 ? N(before) : kNull}}))
                << "race " << h << " place " << int{p};
        }
    }
    EXPECT_EQ(One(output_, "SELECT count(*) FROM races"), std::to_string(races.size()));
    EXPECT_EQ(One(output_, "SELECT count(*) FROM starters"), std::to_string(starters));
}

TEST_F(DatabaseExportTest, PersonsAndListsAsTheReadersGiveThem) {
    Trainers trainers;
    Jockeys jockeys;
    const std::pair<PersonFiles*, std::string> persons[] = {{&trainers, "trainer"},
                                                            {&jockeys, "jockey"}};
    for (const auto& [reader, kind] : persons) {
        reader->Open(Folder(), true);
        size_t count = 0;
        for (uint16_t n = 1; n < MapRecords(reader->files().mapFile, 2); ++n) {
            // For a number without a person both expectations stay empty, so the queries below
            // must give no rows.
            std::vector<Row> person, list;
            if (reader->ReadMap(n) != 0) {
                ++count;
                person.push_back({Utf8(reader->NameOfNumber(n))});
                int entry = 0;
                for (uint32_t horse : HorseList(*reader, n))
                    list.push_back({N(++entry), N(horse)});
            }
            const std::string number = std::to_string(n);
            EXPECT_EQ(Rows(output_, "SELECT name FROM " + kind + "s WHERE number = " + number),
                      person)
                << kind << " " << n;
            EXPECT_EQ(Rows(output_, "SELECT entry, horse FROM " + kind + "_horses WHERE " + kind +
                                        " = " + number + " ORDER BY entry"),
                      list)
                << kind << " " << n;
        }
        EXPECT_EQ(One(output_, "SELECT count(*) FROM " + kind + "s"), std::to_string(count));
    }
}

TEST_F(DatabaseExportTest, KeysAndIndexesAnswerTheUsualQuestions) {
    // Each is a search of a key or an index, not a scan of its table.
    const char* const queries[] = {
        "SELECT * FROM horses WHERE name = 'GALLANT FOX'",
        "SELECT * FROM horses WHERE number = 1",
        "SELECT * FROM starters WHERE horse = 1",
        "SELECT * FROM starters WHERE trainer = 1",
        "SELECT * FROM starters WHERE jockey = 1",
        "SELECT * FROM starters WHERE race = 1",
        "SELECT * FROM races WHERE date = '2020-03-14'",
        "SELECT * FROM races WHERE id = 1",
        "SELECT * FROM trainers WHERE name = 'SMITH JOHN'",
        "SELECT * FROM jockeys WHERE name = 'DOE JANE'",
        "SELECT * FROM trainer_horses WHERE horse = 1",
        "SELECT * FROM trainer_horses WHERE trainer = 1",
        "SELECT * FROM jockey_horses WHERE horse = 1",
        "SELECT * FROM jockey_horses WHERE jockey = 1",
    };
    for (const char* query : queries) {
        SCOPED_TRACE(query);
        std::string plan;
        // The last column of EXPLAIN QUERY PLAN is the description, which says SCAN for a walk
        // over a table or index and SEARCH for a keyed lookup.
        for (const Row& row : Rows(output_, std::string("EXPLAIN QUERY PLAN ") + query))
            plan += row.back().value_or("") + "\n";
        EXPECT_EQ(plan.find("SCAN"), std::string::npos) << plan;
        EXPECT_NE(plan.find("SEARCH"), std::string::npos) << plan;
    }
}

// A map entry that repeats another's key leads to the same race, which is
// exported once; an entry whose header is beyond the chart file ends the
// export with the readers' failure.
TEST_F(DatabaseExportTest, MapEntriesThatLeadNowhereNew) {
    Charts charts;
    charts.OpenChartFiles(Folder());
    MapRecord first;
    charts.ReadChartMap(1, first);
    charts.CloseChartFiles();
    // The second run's only entry (record 3) takes the first entry's key.
    dbwriter::PatchRecord<8>(Folder() + kChartMapFile, 3, [&](MapRecord& entry) {
        chart_map_entry::Key::Put(entry, MapEntryKey(first));
    });
    Export();
    // Entry 3 was the only way to the third race, so two of the three races remain, and the first
    // one's three starters appear once.
    EXPECT_EQ(One(output_, "SELECT count(*) FROM races"), "2");
    EXPECT_EQ(One(output_, "SELECT count(*) FROM starters WHERE race = " +
                               std::to_string(MapEntryHeader(first))),
              "3");

    // The three race blocks take 5, 3 and 4 records, so header record 1000 is far past the end of
    // the chart file.
    dbwriter::PatchRecord<8>(Folder() + kChartMapFile, 2, [](MapRecord& entry) {
        chart_map_entry::HeaderRecord::Put(entry, 1000);
    });
    try {
        Export();
        FAIL() << "no failure";
    } catch (const IoError& e) {
        EXPECT_EQ(e.file(), Folder() + kChartIndexFile);
        EXPECT_EQ(e.record(), 1000);
    }
}

}  // namespace
}  // namespace racelens::exporter
