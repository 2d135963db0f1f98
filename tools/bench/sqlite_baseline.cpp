/*
 * Copies the racing files into an SQLite database and answers the same searches from it with
 * prepared statements. Open reuses the database file while the sizes and times in its source table
 * match the racing files; otherwise Load builds it anew. The find and walk methods share the
 * statements Open prepared, so Open must come first, and each method resets its statement for the
 * next call. Close finalizes them and is also what Open calls before it starts.
 */
#include "sqlite_baseline.h"

#include <sqlite3.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "charts.h"
#include "database_files.h"
#include "horses.h"
#include "persons.h"
#include "utilities.h"

namespace racelens::bench {

namespace {

namespace fs = std::filesystem;

// Load stores a source row for each of these and IsCurrent wants one for each, so a name added
// here makes existing databases load again.
const char* const kSourceFiles[] = {kChartMapFile,     kChartIndexFile,  kHorseIndexFile,
                                    kHorseMapFile,     kJockeyIndexFile, kJockeyMapFile,
                                    kTrainerIndexFile, kTrainerMapFile};
constexpr size_t kPersonNameChars = 48;

// In every table rec or number is the record's position in its file, which the joins and walks
// rely on. The race table holds the map entry's key twice: whole as key, and passed through
// HeaderKeyOf as race, the column searched. Names are blobs so that they compare byte by byte.
const char kSchema[] = R"(
CREATE TABLE source(file TEXT PRIMARY KEY, size INTEGER, mtime INTEGER);
CREATE TABLE horse(rec INTEGER PRIMARY KEY, run INTEGER, name BLOB, data BLOB);
CREATE TABLE chart(rec INTEGER PRIMARY KEY, data BLOB);
CREATE TABLE race(rec INTEGER PRIMARY KEY, run INTEGER, key INTEGER, race INTEGER,
                  header INTEGER, starters INTEGER);
CREATE TABLE jockey(number INTEGER PRIMARY KEY, name BLOB);
CREATE TABLE trainer(number INTEGER PRIMARY KEY, name BLOB);
)";
// Made after the rows are in, as one would for a bulk load.
const char kIndexes[] = R"(
CREATE INDEX horse_name ON horse(run, name);
CREATE INDEX race_key ON race(race);
)";

// A failed sqlite3_open can leave a null handle when memory runs out, and then there is no
// connection to ask for the text.
std::string Message(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "out of memory";
}

void Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // The message belongs to SQLite, so it is copied before sqlite3_free gives it back.
        const std::string text = error ? error : Message(db);
        sqlite3_free(error);
        throw std::runtime_error(std::string("sqlite: ") + text + " in: " + sql);
    }
}

// Raw ticks of the file clock, meant for comparing with an earlier value of the same clock and not
// as a calendar time.
int64_t ModifiedTime(const fs::path& path) {
    return static_cast<int64_t>(fs::last_write_time(path).time_since_epoch().count());
}

std::vector<uint8_t> WholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::vector<uint8_t> bytes(fs::file_size(path));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in) throw std::runtime_error("cannot read " + path);
    return bytes;
}

// Record n of a whole file of N-byte records; false when the file ends before it.
template <size_t N>
bool RecordOf(const std::vector<uint8_t>& file, int64_t n, std::array<uint8_t, N>& out) {
    // The whole record must lie in the file: record 2 of 32 bytes needs 96 bytes, so a cut last
    // record counts as absent. The test for n below 0 comes first because the cast would make it
    // huge.
    if (n < 0 || static_cast<uint64_t>(n + 1) * N > file.size()) return false;
    std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(n * N), N, out.begin());
    return true;
}

// Binds, steps to the end, resets.
class Insert {
  public:
    Insert(sqlite3* db, const char* sql) : db_(db) {
        // When this throws, the destructor does not run; nothing leaks, because SQLite leaves the
        // statement null on a failed prepare.
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK)
            throw std::runtime_error("sqlite: " + Message(db));
    }
    ~Insert() { sqlite3_finalize(statement_); }
    Insert(const Insert&) = delete;
    Insert& operator=(const Insert&) = delete;

    // Columns count from 1, like ?1 in the SQL. Returning the object lets one row be bound and run
    // in a single chain.
    Insert& Int(int column, int64_t value) {
        sqlite3_bind_int64(statement_, column, value);
        return *this;
    }
    Insert& Text(int column, const char* text) {
        sqlite3_bind_text(statement_, column, text, -1, SQLITE_TRANSIENT);
        return *this;
    }
    Insert& Blob(int column, const void* bytes, size_t size) {
        // SQLITE_TRANSIENT has SQLite copy the bytes at once, so the caller may reuse its record
        // or drop its name before Run.
        sqlite3_bind_blob(statement_, column, bytes, static_cast<int>(size), SQLITE_TRANSIENT);
        return *this;
    }
    void Run() {
        if (sqlite3_step(statement_) != SQLITE_DONE)
            throw std::runtime_error("sqlite: " + Message(db_));
        // A reset keeps the bound values, so a column not bound again would repeat the last row's
        // value. The loaders bind every column for each row.
        sqlite3_reset(statement_);
    }

  private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

void LoadPersons(sqlite3* db, const std::string& folder, const char* indexFile, const char* mapFile,
                 const char* sql) {
    const std::vector<uint8_t> index = WholeFile(folder + indexFile);
    const std::vector<uint8_t> map = WholeFile(folder + mapFile);
    Insert insert(db, sql);
    PersonMapRecord entry;
    Record32 person;
    // A person's number is the position of the map record, from 1 to the end of the map file; the
    // record there names the place in the index file.
    for (int64_t n = 1; RecordOf(map, n, entry); ++n) {
        const uint16_t record = person_map::IndexRecord::Get(entry);
        // Numbers without a usable index record get no row, and a later lookup of them finds
        // nothing.
        if (record == 0 || !RecordOf(index, record, person)) continue;
        const std::string name = PersonName(person);
        insert.Int(1, static_cast<int64_t>(n)).Blob(2, name.data(), name.size()).Run();
    }
}

}  // namespace

SqliteBaseline::~SqliteBaseline() {
    Close();
}

void SqliteBaseline::Close() {
    for (sqlite3_stmt** s :
         {&horseByName_, &raceByKey_, &jockeyByNumber_, &trainerByNumber_, &mapWalk_}) {
        // Statements go before the connection, since sqlite3_close refuses while one is open.
        // Finalizing null does nothing, and the pointers are set to null, so Close may run twice
        // or before Open.
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool SqliteBaseline::IsCurrent(const std::string& folder) {
    sqlite3_stmt* s = nullptr;
    // A file without the source table, such as an empty one, fails here and counts as out of date
    // instead of raising an error.
    if (sqlite3_prepare_v2(db_, "SELECT size, mtime FROM source WHERE file = ?1", -1, &s,
                           nullptr) != SQLITE_OK) {
        return false;
    }
    bool current = true;
    for (const char* name : kSourceFiles) {
        const fs::path path = folder + name;
        sqlite3_bind_text(s, 1, name, -1, SQLITE_STATIC);
        std::error_code error;
        const auto size = fs::file_size(path, error);
        // The order matters: ModifiedTime throws for a missing file and is reached only after
        // file_size succeeded and a row was found. After the first failure the remaining files are
        // no longer looked up.
        current = current && !error && sqlite3_step(s) == SQLITE_ROW &&
                  sqlite3_column_int64(s, 0) == static_cast<int64_t>(size) &&
                  sqlite3_column_int64(s, 1) == ModifiedTime(path);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    return current;
}

void SqliteBaseline::Load(const std::string& folder, const std::string& file) {
    // The database grows under another name and is renamed when complete, so a load that breaks
    // off never leaves a half-filled file under the real name.
    const std::string part = file + ".part";
    // A leftover from a load that was cut short would make CREATE TABLE fail; removing a file that
    // is not there is no error.
    fs::remove(part);
    sqlite3* db = nullptr;
    if (sqlite3_open(part.c_str(), &db) != SQLITE_OK) {
        const std::string text = Message(db);
        // SQLite wants the handle closed even when the open failed, and the message must be read
        // before that.
        sqlite3_close(db);
        throw std::runtime_error("sqlite: cannot create " + part + ": " + text);
    }
    try {
        // No journal and no waiting for the disk make the load faster but leave nothing to roll
        // back with. That is acceptable here because a failed load deletes the whole part file.
        Exec(db, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;");
        Exec(db, kSchema);
        // One transaction holds all the rows; without it each INSERT would be a transaction of its
        // own.
        Exec(db, "BEGIN");

        const std::vector<uint8_t> horses = WholeFile(folder + kHorseIndexFile);
        Record32 record;
        if (!RecordOf(horses, 0, record)) throw std::runtime_error("no header in HORSE.IDX");
        const int64_t horseN1 = horse_index_header::FirstRunCount::Get(record);
        const int64_t horseCount = horseN1 + horse_index_header::SecondRunCount::Get(record);
        {
            Insert insert(db, "INSERT INTO horse VALUES (?1, ?2, ?3, ?4)");
            // Record 0 is the header, so horses start at 1. The header's counts set the end, or
            // the end of the file if it comes sooner. With a first run of 3, records 1 to 3 get
            // run 0 and record 4 gets run 1.
            for (int64_t r = 1; r <= horseCount && RecordOf(horses, r, record); ++r) {
                const std::string name = HorseName(record);
                insert.Int(1, r).Int(2, r > horseN1 ? 1 : 0).Blob(3, name.data(), name.size());
                insert.Blob(4, record.data(), record.size()).Run();
            }
        }

        // Chart records one block at a time; their starter counts are kept
        // for the race rows.
        std::vector<uint8_t> starters;
        {
            std::ifstream in(folder + kChartIndexFile, std::ios::binary);
            if (!in) throw std::runtime_error("cannot open " + folder + kChartIndexFile);
            Insert insert(db, "INSERT INTO chart VALUES (?1, ?2)");
            std::vector<uint8_t> block(32 * 4096);
            int64_t r = 0;
            // The last read usually comes up short and fails, yet its bytes count, hence the test
            // of gcount. A file of 5000 records gives 4096, then 904, then nothing.
            while (in.read(reinterpret_cast<char*>(block.data()),
                           static_cast<std::streamsize>(block.size())) ||
                   in.gcount() > 0) {
                const size_t records = static_cast<size_t>(in.gcount()) / 32;
                for (size_t i = 0; i < records; ++i, ++r) {
                    RecordOf(block, static_cast<int64_t>(i), record);
                    insert.Int(1, r).Blob(2, record.data(), record.size()).Run();
                    // Every chart record gets an entry here, header or not, so that the position
                    // in the vector equals the record number. The race rows below look only at the
                    // positions their headers name.
                    starters.push_back(HeaderStarterCount(record));
                }
            }
        }

        const std::vector<uint8_t> map = WholeFile(folder + kChartMapFile);
        MapRecord entry;
        if (!RecordOf(map, 0, entry)) throw std::runtime_error("no header in CHART.MAP");
        const int64_t mapN1 = chart_map_header::FirstRunCount::Get(entry);
        const int64_t entries = mapN1 + chart_map_header::SecondRunCount::Get(entry);
        {
            Insert insert(db, "INSERT INTO race VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
            for (int64_t m = 1; m <= entries && RecordOf(map, m, entry); ++m) {
                const uint32_t key = MapEntryKey(entry);
                const int64_t header = MapEntryHeader(entry);
                // A header number outside the chart file gets the count 0 instead of a read past
                // the vector.
                const int64_t count =
                    header >= 0 && header < int64_t(starters.size()) ? starters[header] : 0;
                insert.Int(1, m).Int(2, m > mapN1 ? 1 : 0).Int(3, key).Int(4, HeaderKeyOf(key));
                insert.Int(5, header).Int(6, count).Run();
            }
        }

        LoadPersons(db, folder, kJockeyIndexFile, kJockeyMapFile,
                    "INSERT INTO jockey VALUES (?1, ?2)");
        LoadPersons(db, folder, kTrainerIndexFile, kTrainerMapFile,
                    "INSERT INTO trainer VALUES (?1, ?2)");
        {
            // The sizes and times recorded here are what IsCurrent later compares with the files
            // on disk.
            Insert insert(db, "INSERT INTO source VALUES (?1, ?2, ?3)");
            for (const char* name : kSourceFiles) {
                const fs::path path = folder + name;
                insert.Text(1, name);
                insert.Int(2, static_cast<int64_t>(fs::file_size(path)));
                insert.Int(3, ModifiedTime(path)).Run();
            }
        }
        Exec(db, "COMMIT");
        Exec(db, kIndexes);
        // Gathers statistics on the finished indexes, which SQLite's planner uses to choose among
        // them.
        Exec(db, "ANALYZE");
    } catch (...) {
        // The Insert objects live in inner scopes and have finalized their statements by now, so
        // the close succeeds and the part file can go.
        sqlite3_close(db);
        fs::remove(part);
        throw;
    }
    sqlite3_close(db);
    fs::rename(part, file);
}

// The caller owns the statement. Open keeps each one in a member that Close finalizes, so a new
// member must join the list there.
sqlite3_stmt* SqliteBaseline::Prepare(const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK)
        throw std::runtime_error("sqlite: " + Message(db_) + " in: " + sql);
    return s;
}

void SqliteBaseline::Open(const std::string& folder, const std::string& file) {
    Close();
    // Stays 0 when the existing file is reused, so a time above 0 tells that this call loaded the
    // database.
    loadSeconds_ = 0;
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        !IsCurrent(folder)) {
        // Even a failed open may leave a handle, and the old file should not stay open while Load
        // puts a new one in its place.
        Close();
        const auto start = std::chrono::steady_clock::now();
        Load(folder, file);
        loadSeconds_ =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("sqlite: cannot open " + file + ": " + Message(db_));
    }
    // Pages straight from the memory map and a generous page cache: SQLite
    // at its best on a warm file.
    Exec(db_, "PRAGMA mmap_size = 2147483648; PRAGMA cache_size = -65536;");
    // Text comparisons on the name blobs are bytewise, as in the index files.
    horseByName_ = Prepare(
        "SELECT rec, data FROM horse WHERE run = ?1 AND name >= ?2 AND name < ?3 "
        "ORDER BY run, name LIMIT 1");
    // ?1 is the race and ?2 the starter's place in it. A header at record 100 with 8 starters puts
    // place 3 at record 103 and the trailer at 109. The joins give no row if one of the three
    // records is missing, and the first run wins over the second.
    raceByKey_ = Prepare(
        "SELECT r.header, s.data, h.data, t.data FROM race r "
        "JOIN chart s ON s.rec = r.header + ?2 "
        "JOIN chart h ON h.rec = r.header "
        "JOIN chart t ON t.rec = r.header + r.starters + 1 "
        "WHERE r.race = ?1 ORDER BY r.run LIMIT 1");
    jockeyByNumber_ = Prepare("SELECT name FROM jockey WHERE number = ?1");
    trainerByNumber_ = Prepare("SELECT name FROM trainer WHERE number = ?1");
    // Goes from the last map entry back to the first; WalkChartMap takes the keys in this order.
    mapWalk_ = Prepare("SELECT key FROM race ORDER BY rec DESC");
}

std::optional<SqliteBaseline::HorseHit> SqliteBaseline::FindHorse(const std::string& name) {
    const std::string low = UpperText(name);
    // The bounds select names that begin with low: "SEA" as low takes in "SEA" and "SEABIRD" but
    // not "SEB". The statement returns the first of them in byte order.
    const std::string high = low + '\xFF';
    std::optional<HorseHit> hit;
    // The second run is searched only when the first has no match.
    for (int run = 0; run < 2 && !hit; ++run) {
        sqlite3_bind_int(horseByName_, 1, run);
        // SQLITE_STATIC makes no copy; low and high outlive the step and the reset, so the
        // pointers stay good.
        sqlite3_bind_blob(horseByName_, 2, low.data(), static_cast<int>(low.size()), SQLITE_STATIC);
        sqlite3_bind_blob(horseByName_, 3, high.data(), static_cast<int>(high.size()),
                          SQLITE_STATIC);
        if (sqlite3_step(horseByName_) == SQLITE_ROW) {
            hit.emplace();
            hit->record = sqlite3_column_int(horseByName_, 0);
            const void* bytes = sqlite3_column_blob(horseByName_, 1);
            // The copy must be made before the reset, which ends the life of the column's bytes. A
            // blob of another size is not copied.
            if (bytes && sqlite3_column_bytes(horseByName_, 1) == 32)
                std::memcpy(hit->bytes.data(), bytes, 32);
        }
        sqlite3_reset(horseByName_);
    }
    return hit;
}

std::vector<HorseRace> SqliteBaseline::FollowHorseRaces(ChartKey lastRace, uint16_t firstDay,
                                                        size_t limit) {
    std::vector<HorseRace> races;
    ChartKey link = lastRace;
    auto copy = [&](int column, Record32& out) {
        const void* bytes = sqlite3_column_blob(raceByKey_, column);
        if (bytes && sqlite3_column_bytes(raceByKey_, column) == 32)
            std::memcpy(out.data(), bytes, 32);
    };
    // Walks back from the last race, one link per turn, until the limit is reached, the link holds
    // no day or its day lies before firstDay.
    while (races.size() < limit && DayOfKey(link) != kNoDay && DayOfKey(link) >= firstDay) {
        HorseRace race;
        race.link = link;
        const int64_t place = PositionOfKey(link);
        sqlite3_bind_int64(raceByKey_, 1, HeaderKeyOf(link));
        sqlite3_bind_int64(raceByKey_, 2, place);
        bool found = false;
        if (sqlite3_step(raceByKey_) == SQLITE_ROW) {
            const int64_t header = sqlite3_column_int64(raceByKey_, 0);
            // The starter's record must be past record 0 and below the limit; otherwise the walk
            // ends as if the race were not found.
            if (header + place > 0 && header + place < kChartRecordLimit) {
                found = true;
                race.header = static_cast<int32_t>(header);
                race.starterRecord = static_cast<int32_t>(header + place);
                copy(1, race.starter);
                copy(2, race.headerRecord);
                copy(3, race.trailer);
            }
        }
        sqlite3_reset(raceByKey_);
        if (!found) break;
        // The link to the race before comes from the starter record just copied, so this must
        // follow the copies and is what moves the loop on.
        link = PreviousRaceKey(race.starter);
        races.push_back(race);
    }
    return races;
}

std::string SqliteBaseline::PersonName(sqlite3_stmt* statement, uint16_t number) {
    // Number 0 and numbers without a row come back as 48 bytes of 0x7F, so a caller gets this
    // filler and not an empty string.
    std::string name(kPersonNameChars, '\x7F');
    if (number == 0) return name;
    sqlite3_bind_int(statement, 1, number);
    if (sqlite3_step(statement) == SQLITE_ROW) {
        const void* bytes = sqlite3_column_blob(statement, 0);
        name.assign(static_cast<const char*>(bytes),
                    static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
    }
    sqlite3_reset(statement);
    return name;
}

std::string SqliteBaseline::JockeyNameOfNumber(uint16_t number) {
    // The lower 14 bits are the number, so 0x4005 looks up jockey 5.
    return PersonName(jockeyByNumber_, number & 0x3FFF);
}

std::string SqliteBaseline::TrainerNameOfNumber(uint16_t number) {
    // Trainers keep 15 bits, one more than jockeys: 0x8005 looks up trainer 5, while 0x4005 stays
    // as it is.
    return PersonName(trainerByNumber_, number & 0x7FFF);
}

RaceDates SqliteBaseline::WalkChartMap() {
    RaceDates dates;
    MapRecord entry{};
    while (sqlite3_step(mapWalk_) == SQLITE_ROW) {
        // The key alone is put back into the entry, whose other bytes stay zero, so that Add can
        // read it in the map's own layout.
        chart_map_entry::Key::Put(entry, static_cast<uint32_t>(sqlite3_column_int64(mapWalk_, 0)));
        dates.Add(entry);
    }
    // Without the reset the statement would keep its read open, and the next walk depends on
    // starting from the last entry again.
    sqlite3_reset(mapWalk_);
    return dates;
}

}  // namespace racelens::bench
