#include "database_export.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "charts.h"
#include "cp437.h"
#include "database_files.h"
#include "export_schema.h"
#include "formatters.h"
#include "io_error.h"
#include "progress_bar.h"
#include "sqlite_database.h"
#include "tracks.h"
#include "utilities.h"

namespace racelens::exporter {

namespace {

// The chart search reaches map records below 2^20, and gives chart
// records below 2^22; the horse search reaches horse numbers below 2^19.
constexpr int64_t kLastMapRecord = 0xFFFFF;
constexpr size_t kMostStarters = 255;
constexpr size_t kListRecords = 0x10000;
constexpr uint8_t kRaceLookup = 5;
constexpr int kNoFigure = 255;

const char* const kSurfaces[] = {"dirt", "turf", "artificial", "inner turf"};

// A name or text of the records: trailing spaces off, UTF-8.
std::string ShownText(const std::string& cp437) {
    const size_t end = cp437.find_last_not_of(' ');
    return Cp437ToUtf8(end == std::string::npos ? "" : std::string_view(cp437).substr(0, end + 1));
}

std::string IsoDate(uint16_t day) {
    const CalendarDate d = DayToDate(day);
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u", unsigned{d.year}, unsigned{d.month},
                  unsigned{d.day});
    return text;
}

// A person, horse or race number of 0 names nobody.
SqliteStatement& NumberOrNull(SqliteStatement& s, int parameter, int64_t number) {
    return number == 0 ? s.Null(parameter) : s.Int(parameter, number);
}

// A figure byte above 240 is no figure.
SqliteStatement& FigureOrNull(SqliteStatement& s, int parameter, uint8_t byte) {
    const int value = FigureValue(byte);
    return value == kNoFigure ? s.Null(parameter) : s.Int(parameter, value);
}

// The records of a file that the race blocks (or horse lists) exported so
// far hold. In a database of the data service no two of them share a
// record; in a broken one that lets them, a few records could be written
// out over and over, into billions of rows, so the export stops there.
class TakenRecords {
  public:
    explicit TakenRecords(size_t records) : taken_(records) {}

    // Takes records first to last, all below the count it was made with;
    // throws IoError at the first one already taken.
    void Take(const std::string& file, int64_t first, int64_t last, const char* what) {
        for (int64_t r = first; r <= last; ++r) {
            if (taken_[static_cast<size_t>(r)]) throw IoError(file, r, what);
            taken_[static_cast<size_t>(r)] = true;
        }
    }

  private:
    std::vector<bool> taken_;
};

}  // namespace

DatabaseExport::DatabaseExport(const std::string& folder) {
    charts_.OpenChartFiles(folder);
    horses_.OpenHorseFiles(folder);
    trainers_.OpenTrainerFiles(folder, true);
    jockeys_.OpenJockeyFiles(folder, true);
}

int32_t DatabaseExport::RaceOfKey(ChartKey key) {
    const int32_t header = charts_.FindRace(key, kRaceLookup, scratch_);
    return header >= 1 ? header : 0;
}

int32_t DatabaseExport::NamedRace(ChartKey key) {
    const int32_t header = RaceOfKey(key);
    if (header == 0 && key != kNoRace) lostRaces_.push_back(key - PositionOfKey(key));  // the race, whatever the place
    return header;
}

LeftOut DatabaseExport::Write(SqliteDatabase& db, ProgressBar& progress) {
    // One writer and no journal: a failed export is thrown away whole.
    db.Execute(
        "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA locking_mode = EXCLUSIVE;");
    db.Execute("BEGIN");
    db.Execute(kExportTables);
    WriteTracks(db);
    WritePersons(db, progress, trainers_, "trainers", "trainer_horses");
    WritePersons(db, progress, jockeys_, "jockeys", "jockey_horses");
    WriteRaces(db, progress);
    WriteHorses(db, progress);
    db.Execute("COMMIT");
    // Each index sorts its table once.
    std::vector<std::string> indexes;
    const std::string all = kExportIndexes;
    for (size_t at = 0, end; (end = all.find(';', at)) != std::string::npos; at = end + 1)
        indexes.push_back(all.substr(at, end - at + 1));
    progress.Phase("indexes", indexes.size());
    for (const std::string& index : indexes) {
        db.Execute(index.c_str());
        progress.Advance();
    }
    return Tally();
}

LeftOut DatabaseExport::Tally() {
    LeftOut left;
    // Records past the end of the index are no horses either way.
    left.horseRecordsInAll =
        std::min<int64_t>(int64_t{horses_.n1()} + horses_.n2(), horses_.indexRecords() - 1);
    left.horseRecords = std::max<int64_t>(left.horseRecordsInAll - horseRecordsReached_, 0);
    std::sort(namedHorses_.begin(), namedHorses_.end());
    namedHorses_.erase(std::unique(namedHorses_.begin(), namedHorses_.end()), namedHorses_.end());
    for (uint32_t number : namedHorses_) {
        if (number == 0) continue;  // nobody
        if (number >= exportedHorses_.size() || !exportedHorses_[number]) ++left.horseNumbers;
    }
    std::sort(lostRaces_.begin(), lostRaces_.end());
    left.races = std::unique(lostRaces_.begin(), lostRaces_.end()) - lostRaces_.begin();
    return left;
}

void DatabaseExport::WriteTracks(SqliteDatabase& db) {
    SqliteStatement insert(db, "INSERT INTO tracks VALUES (?1, ?2, ?3)");
    for (uint16_t track = 0; track < 128; ++track) {
        const std::string code = ShownText(TrackCode(track));
        const std::string name = ShownText(TrackName(track));
        insert.Int(1, track).Text(2, code).Text(3, name).Run();
    }
}

void DatabaseExport::WritePersons(SqliteDatabase& db, ProgressBar& progress, PersonFiles& reader,
                                  const char* table, const char* listTable) {
    // Person numbers are the map's records: as many as the file holds, up
    // to the highest number the records carry.
    const uint64_t records = std::min<uint64_t>(static_cast<uint64_t>(reader.mapRecords()),
                                                uint64_t{reader.files().numberMask} + 1);
    SqliteStatement person(db, (std::string("INSERT INTO ") + table + " VALUES (?1, ?2)").c_str());
    SqliteStatement listed(
        db, (std::string("INSERT INTO ") + listTable + " VALUES (?1, ?2, ?3)").c_str());
    progress.Phase(table, records);
    TakenRecords lists(kListRecords);
    for (uint64_t n = 1; n < records; ++n) {
        progress.Advance();
        const uint16_t number = static_cast<uint16_t>(n);
        if (reader.ReadMap(number) == 0) continue;
        const std::string name = ShownText(reader.NameOfNumber(number));
        person.Int(1, number).Text(2, name).Run();
        const std::vector<uint32_t> horses = HorseList(reader, number);
        const int64_t first = reader.ReadListMap(number) & 0xFFFF;  // as HorseList takes it
        lists.Take(reader.path() + reader.files().listFile, first + 1,
                   first + static_cast<int64_t>(horses.size()), "a record of two horse lists");
        int64_t entry = 0;
        for (uint32_t horse : horses) {
            listed.Int(1, number).Int(2, ++entry).Int(3, horse).Run();
            NameHorse(horse);
        }
    }
}

void DatabaseExport::WriteRaces(SqliteDatabase& db, ProgressBar& progress) {
    SqliteStatement race(db,
                         "INSERT INTO races VALUES "
                         "(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)");
    SqliteStatement starter(db,
                            "INSERT INTO starters VALUES "
                            "(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)");
    // Both runs of the map, as far as the search reaches; a run whose count
    // is 0 or below is empty.
    const int64_t n1 = charts_.n1();
    const int64_t n2 = charts_.n2();
    const int64_t runs[2][2] = {
        {1, std::min(n1, kLastMapRecord)},
        {std::max<int64_t>(n1, 0) + 1,
         std::min(std::max<int64_t>(n1, 0) + std::max<int64_t>(n2, 0), kLastMapRecord)}};
    uint64_t entries = 0;
    for (const auto& run : runs)
        entries += static_cast<uint64_t>(std::max<int64_t>(run[1] - run[0] + 1, 0));
    progress.Phase("races", entries);

    // A race is what the chart search gives for an entry's key: an entry
    // that repeats a key, or that the search does not reach, adds nothing.
    std::vector<bool> written(static_cast<size_t>(kChartRecordLimit));
    TakenRecords blocks(static_cast<size_t>(kChartRecordLimit) + kMostStarters + 1);
    MapRecord entry;
    Record32 header;
    std::vector<Record32> starters;
    Record32 trailer;
    for (const auto& run : runs) {
        for (int64_t n = run[0]; n <= run[1]; ++n) {
            progress.Advance();
            charts_.ReadChartMap(n, entry);
            const ChartKey key = MapEntryKey(entry);
            const int32_t h = charts_.FindRace(key, kRaceLookup, header);
            if (h < 1 || written[static_cast<size_t>(h)]) continue;
            written[static_cast<size_t>(h)] = true;

            const uint8_t count = HeaderStarterCount(header);
            blocks.Take(charts_.path() + kChartIndexFile, h, int64_t{h} + count + 1,
                        "a record of two race blocks");
            starters.resize(count);
            for (uint8_t p = 1; p <= count; ++p)
                charts_.ReadChartRecord(int64_t{h} + p, starters[p - 1]);
            charts_.ReadChartRecord(int64_t{h} + count + 1, trailer);

            const RaceKeyParts parts = SplitRaceKey(RaceKeyOfKey(key));
            const std::string date = IsoDate(DayOfKey(key));
            const uint8_t surface = HeaderSurfaceCode(header);
            const std::string condition =
                ShownText(ConditionWord(surface & 1, HeaderConditionCode(header)));
            const std::string raceClass =
                ShownText(RaceClassText(TrailerClassBlock(trailer).data()));
            race.Int(1, h).Text(2, date).Int(3, parts.track).Int(4, parts.race);
            race.Int(5, HeaderDistance(header)).Text(6, kSurfaces[surface]);
            race.Int(7, HeaderStarredSurface(header)).Text(8, condition);
            race.Int(9, HeaderConditionOffset(header));
            race.Real(10, HeaderFinalTime(header) / 100.0).Int(11, count);
            const std::array<uint8_t, 3> raceFigures = HeaderFigureBytes(header);
            FigureOrNull(race, 12, raceFigures[0]);
            FigureOrNull(race, 13, raceFigures[1]);
            FigureOrNull(race, 14, raceFigures[2]);
            race.Text(15, raceClass).Run();

            for (uint8_t p = 1; p <= count; ++p) {
                const Record32& s = starters[p - 1];
                starter.Int(1, h).Int(2, p).Int(3, StarterHorseNumber(s));
                NameHorse(StarterHorseNumber(s));
                const uint8_t position = StarterShownPosition(s);
                if (position >= 1 && position <= 30) {
                    starter.Int(4, position);
                } else {
                    starter.Null(4);
                }
                // The winner's margin is what it won by: the second's.
                const uint8_t margin = StarterMargin(p == 1 && count > 1 ? starters[1] : s);
                if (margin <= 240) {
                    starter.Real(5, margin / 4.0);
                } else {
                    starter.Null(5);
                }
                // The views' figure sums the race's and the starter's values.
                const std::array<uint8_t, 4> figures = StarterFigureBytes(s);
                const int raceValue = FigureValue(raceFigures[0]);
                const int ownValue = FigureValue(figures[3]);
                if (raceValue == kNoFigure || ownValue == kNoFigure) {
                    starter.Null(6);
                } else {
                    starter.Int(6, Figure(raceValue + ownValue));
                }
                FigureOrNull(starter, 7, figures[3]);
                FigureOrNull(starter, 8, figures[0]);
                FigureOrNull(starter, 9, figures[1]);
                FigureOrNull(starter, 10, figures[2]);
                NumberOrNull(starter, 11, StarterTrainerNumber(s));
                NumberOrNull(starter, 12, StarterJockeyNumber(s));
                NumberOrNull(starter, 13, NamedRace(PreviousRaceKey(s)));
                starter.Run();
            }
        }
    }
}

void DatabaseExport::WriteHorses(SqliteDatabase& db, ProgressBar& progress) {
    SqliteStatement insert(db, "INSERT INTO horses VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    const uint64_t records =
        std::min(static_cast<uint64_t>(horses_.mapRecords()), uint64_t{kHorseNumberLimit});
    progress.Phase("horses", records);
    exportedHorses_.assign(records, false);
    // The index records the map leads to, each counted once.
    std::vector<bool> reached(static_cast<size_t>(std::max<int64_t>(horses_.indexRecords(), 1)));
    for (uint64_t n = 1; n < records; ++n) {
        progress.Advance();
        Record32 horse;
        if (horses_.HorseOfNumber(static_cast<uint32_t>(n), horse).empty()) continue;
        exportedHorses_[n] = true;
        const int64_t record = horses_.ReadHorseMap(static_cast<int64_t>(n));
        if (record < static_cast<int64_t>(reached.size()) && !reached[static_cast<size_t>(record)]) {
            reached[static_cast<size_t>(record)] = true;
            ++horseRecordsReached_;
        }
        const std::string name = ShownText(HorseName(horse));
        insert.Int(1, static_cast<int64_t>(n)).Text(2, name);
        insert.Int(3, HorseFoalingYear(horse)).Text(4, HorseSexMark(horse) ? "+" : "^");
        NumberOrNull(insert, 5, HorseTrainerNumber(horse));
        NumberOrNull(insert, 6, HorseJockeyNumber(horse));
        NumberOrNull(insert, 7, NamedRace(LastRaceKey(horse)));
        insert.Run();
    }
}

}  // namespace racelens::exporter
