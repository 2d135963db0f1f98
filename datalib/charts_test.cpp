/*
 * Tests the chart reader against files written by a small database writer. The fixture writes
 * CHART.MAP, CHART.IDX and the horse files into a temporary folder, opens the reader on them and
 * keeps the header record numbers the writer gave, so that expected results come from the layout
 * and not from the search under test. Cases then look races up, patch or cut the files and open
 * them again, and check results, untouched output records and the file and record number an
 * IoError carries. A derived fixture adds a horse with four linked starts for the backward walk
 * through its races. Separate tests without files check the key arithmetic and the byte and bit
 * position of single fields.
 */
#include "charts.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <thread>

#include <gtest/gtest.h>

#include "byte_order.h"
#include "database_files.h"
#include "field_cases.h"
#include "horses.h"
#include "io_error.h"
#include "temp_folder.h"
#include "utilities.h"
#include "writer.h"

namespace racelens {
namespace {

using dbwriter::DatabaseDescription;
using dbwriter::HorseDescription;
using dbwriter::RaceDescription;
using dbwriter::StarterDescription;

// As a chart key's upper half this is 0x41E4, which is why expected keys below begin 0x41E4. It is
// above 255, so map keys of this day can be kept in the cache; a smaller day reads as an empty
// slot.
constexpr uint16_t kDay = 16868;  // 3 February 2020

// With the position left at 0 this is the key of the race's header, the form the map's entries
// hold; a place from 1 up makes it the key of a starter record.
ChartKey KeyOf(uint16_t day, uint16_t track, uint16_t race, uint16_t position = 0) {
    return MakeChartKey(day, track, race, position);
}

// Builds a race whose starters finish in the order of horses, so the first number gets place 1 and
// lands in the record right after the header. Everything not set here keeps the writer's defaults,
// which some cases rely on. secondRun puts the race's map entry in the second sorted run; its
// block in CHART.IDX still goes by key order.
RaceDescription Race(uint16_t day, uint16_t track, uint16_t race, std::vector<uint32_t> horses,
                     bool secondRun = false) {
    RaceDescription made;
    made.day = day;
    made.track = track;
    made.race = race;
    for (uint32_t horse : horses) {
        StarterDescription starter;
        starter.horse = horse;
        made.starters.push_back(starter);
    }
    made.secondRun = secondRun;
    return made;
}

// A record of one repeated byte. Set before a search, it shows afterwards whether the search wrote
// its output record; with 0xFF it sets the bits around a field, to show that they are masked off.
Record32 Filled(uint8_t value) {
    Record32 record;
    record.fill(value);
    return record;
}

// Fixture holding one folder, one reader on it and one output record. A test may write several
// databases in turn: opening closes the files open before and clears the kept map keys, so nothing
// of the earlier database answers for the later one.
class ChartFilesTest : public ::testing::Test {
  protected:
    // Writes chart and horse files of db and leaves the reader open on them. headers_ must come
    // from the same call, since the expected results are taken from it.
    void Write(const DatabaseDescription& db) {
        headers_ = dbwriter::WriteChartFiles(folder_.path(), db);
        dbwriter::WriteHorseFiles(folder_.path(), db);
        charts_.OpenChartFiles(folder_.path());
    }
    std::string MapPath() const { return folder_.path() + kChartMapFile; }
    std::string IndexPath() const { return folder_.path() + kChartIndexFile; }

    // The card used by most cases, races given out of key order:
    // 0-2 the card of kDay at Aqueduct, 3 a week later there, 4 at track 66
    // two weeks later, 5 in the second run of the map.
    void WriteCard() {
        // Horse numbers encode race and place: 23 is the third horse of race 2. The first run
        // holds five entries and the second one, so the map has records 1 to 6. The blocks of 5,
        // 6, 4, 4, 4 and 3 records fill CHART.IDX from record 1 to 26.
        DatabaseDescription db;
        db.races = {Race(kDay, 2, 3, {31, 32}),         Race(kDay, 2, 1, {11, 12, 13}),
                    Race(kDay, 2, 2, {21, 22, 23, 24}), Race(kDay + 7, 2, 1, {41, 42}),
                    Race(kDay + 14, 66, 4, {51}),       Race(kDay + 3, 5, 2, {61, 62}, true)};
        Write(db);
    }
    // Map record number of the entry holding key.
    int64_t MapRecordOf(ChartKey key) {
        // Walks both runs record by record instead of calling FindRace, so patching an entry does
        // not depend on the search being tested. The key must be a race's key, with position 0, to
        // equal an entry.
        MapRecord entry;
        for (int64_t n = 1; n <= int64_t{charts_.n1()} + charts_.n2(); ++n) {
            charts_.ReadChartMap(n, entry);
            if (MapEntryKey(entry) == key) return n;
        }
        ADD_FAILURE() << "no map entry for " << key;
        return 0;
    }
    // Rewrites the header record number of key's map entry and opens again.
    void PatchMapEntry(ChartKey key, int32_t header) {
        // The entry has to be located while the reader is still open. Opening again afterwards is
        // what makes the change visible, because an open reader goes on answering from the map
        // blocks and keys it has already read.
        const int64_t n = MapRecordOf(key);
        charts_.CloseChartFiles();
        dbwriter::PatchRecord<8>(MapPath(), static_cast<uint64_t>(n), [header](MapRecord& entry) {
            chart_map_entry::HeaderRecord::Put(entry, header);
        });
        charts_.OpenChartFiles(folder_.path());
    }
    // Searches into the shared out_, so its content after a call belongs to the latest hit or,
    // after a miss in the map, to whatever was there before.
    int32_t Find(ChartKey key, uint16_t mode) { return charts_.FindRace(key, mode, out_); }

    // Declared before charts_ and so destroyed after it: the reader goes first, then the folder
    // its files are in.
    testing::TempFolder folder_;
    Charts charts_;
    // Header record numbers in the order the races stand in the description, not in key order:
    // headers_[i] belongs to db.races[i].
    std::vector<int32_t> headers_;
    Record32 out_{};
};

// Checks the key split into its fields and put together again. The track number is rotated left by
// one within 7 bits before it is shifted to bit 9, so track 1 becomes 2 and gives 0x0400; race 1
// adds 0x20 and place 1 adds 1, which makes 0x0421.
TEST(ChartKeys, FieldsComposeAndSplit) {
    // 0x42240421: day 0x4224, track field 0x02 (track 1), race 1, position 1.
    const ChartKey key = 0x42240421;
    EXPECT_EQ(DayOfKey(key), 0x4224);
    EXPECT_EQ(RaceKeyOfKey(key), 0x0421);
    EXPECT_EQ(PositionOfKey(key), 1);
    EXPECT_EQ(HeaderKeyOf(key), 0x42240420u);
    EXPECT_EQ(CardOfKey(key), 0x42240400u);
    EXPECT_EQ(DayOfKey(kNoRace), kNoDay);

    struct Case {
        const char* what;
        uint16_t track, race, position;
        uint16_t raceKey;
    };
    // Worked for race 5 of track 2, third place: the track rotates to 4 and gives 0x0800, the race
    // gives 5 * 32 = 0xA0, the place 3, together 0x08A3. Track 64 has only the top one of the 7
    // bits set, which comes round to bit 0. Track 130 is 2 modulo 128 and so gives the same key as
    // track 2.
    const Case cases[] = {
        {"track 1 rotates to field 2", 1, 1, 1, 0x0421},
        {"race 5 of track 2, its third place", 2, 5, 3, 0x08A3},
        {"track 64 rotates to field 1", 64, 1, 0, 0x0220},
        {"every field full", 127, 15, 31, 0xFFFF},
        {"track numbers count modulo 128", 130, 5, 3, 0x08A3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MakeRaceKey(c.track, c.race, c.position), c.raceKey) << c.what;
        EXPECT_EQ(MakeChartKey(16868, c.track, c.race, c.position), 0x41E40000u | c.raceKey)
            << c.what;
    }
    // The races of one card differ in race and position, nothing else.
    EXPECT_EQ(CardOfKey(MakeChartKey(16868, 2, 1, 0)), CardOfKey(MakeChartKey(16868, 2, 15, 9)));
    // A change of track or day alone must make a different card, or races of two meetings would be
    // taken for one.
    EXPECT_NE(CardOfKey(MakeChartKey(16868, 2, 1, 0)), CardOfKey(MakeChartKey(16868, 3, 1, 0)));
    EXPECT_NE(CardOfKey(MakeChartKey(16868, 2, 1, 0)), CardOfKey(MakeChartKey(16869, 2, 1, 0)));
}

// Reads a written database back record by record, which fixes the block layout, the two runs of
// the map and the links between a horse's starts that the other cases build on.
TEST_F(ChartFilesTest, WrittenFilesReadBackInKeyOrder) {
    DatabaseDescription db;
    // Given every header and first-starter field a value of its own, so that a field read from the
    // wrong place shows. The second starter gets only a shown position, 9, which differs from its
    // place, 2; its other fields show the defaults.
    RaceDescription second = Race(kDay, 2, 2, {21, 22});
    second.distance = 1760;
    second.surface = 0x25;  // turf, starred, condition 1
    second.conditionOffset = 118;
    second.finalTime = 9712;
    second.raceFigures = {101, 102, 103};
    second.classBlock = {1, 2, 3, 4};
    second.starters[0].trainer = 301;
    second.starters[0].jockey = 401;
    second.starters[0].margin = 6;
    second.starters[0].figures = {130, 131, 132, 133};
    second.starters[1].shownPosition = 9;
    db.races = {Race(kDay + 1, 2, 1, {21}), second, Race(kDay, 2, 1, {11, 12, 13}),
                Race(kDay, 1, 5, {22}, true)};
    db.horses = {{"TWENTY ONE", 21}, {"TWENTY TWO", 22}};
    Write(db);

    // Blocks in key order: track 1 sorts before track 2 on kDay, so the
    // second-run race comes first, then the card of track 2, then kDay + 1.
    EXPECT_EQ(headers_, (std::vector<int32_t>{13, 9, 4, 1}));
    EXPECT_EQ(charts_.n1(), 3);
    EXPECT_EQ(charts_.n2(), 1);
    Record32 record;
    charts_.ReadChartRecord(0, record);
    // The blocks take 3, 5, 4 and 3 records for 1, 3, 2 and 1 starters, 15 together; with record 0
    // that makes 16. Record 15 is therefore the last, and reading 16 must fail.
    EXPECT_EQ(chart_file_header::RaceCount::Get(record), 4u);
    EXPECT_EQ(chart_file_header::RecordCount::Get(record), 16u);  // the file header among them
    EXPECT_THROW(charts_.ReadChartRecord(16, record), IoError);

    // Map order is the first run sorted by key, then the second run starting over. The entry of
    // track 1 comes last here although its key is the lowest and its block the first in CHART.IDX.
    const ChartKey mapKeys[] = {KeyOf(kDay, 2, 1), KeyOf(kDay, 2, 2), KeyOf(kDay + 1, 2, 1),
                                KeyOf(kDay, 1, 5)};
    const int32_t mapHeaders[] = {4, 9, 13, 1};
    for (int n = 0; n < 4; ++n) {
        MapRecord entry;
        charts_.ReadChartMap(n + 1, entry);
        EXPECT_EQ(MapEntryKey(entry), mapKeys[n]) << n;
        EXPECT_EQ(MapEntryHeader(entry), mapHeaders[n]) << n;
    }

    // The card's first race ends with its trailer right before the second.
    charts_.ReadChartRecord(8, record);
    // That race was given no class block, so its trailer at 4 + 3 + 1 = 8 is all zero bytes.
    EXPECT_EQ(record, Record32{});
    charts_.ReadChartRecord(9, record);
    EXPECT_EQ(KeyOfRecord(record), KeyOf(kDay, 2, 2));
    EXPECT_EQ(HeaderDistance(record), 1760);
    EXPECT_EQ(HeaderSurfaceByte(record), 0x25);
    // The stored byte 118 stands for 118 - 120 = -2.
    EXPECT_EQ(HeaderConditionOffset(record), -2);
    EXPECT_EQ(HeaderFinalTime(record), 9712);
    EXPECT_EQ(HeaderStarterCount(record), 2);
    EXPECT_EQ(HeaderFigureBytes(record), (std::array<uint8_t, 3>{101, 102, 103}));

    charts_.ReadChartRecord(10, record);
    EXPECT_EQ(KeyOfRecord(record), KeyOf(kDay, 2, 2, 1));
    EXPECT_EQ(StarterHorseNumber(record), 21u);
    EXPECT_EQ(StarterTrainerNumber(record), 301);
    EXPECT_EQ(StarterJockeyNumber(record), 401);
    EXPECT_EQ(StarterShownPosition(record), 1);  // defaults to the place
    EXPECT_EQ(StarterMargin(record), 6);
    EXPECT_EQ(StarterFigureBytes(record), (std::array<uint8_t, 4>{130, 131, 132, 133}));
    // Horse 21 has no earlier start, since its other race is a day later, so the link is the key
    // of no race.
    EXPECT_EQ(PreviousRaceKey(record), kNoRace);

    charts_.ReadChartRecord(11, record);
    EXPECT_EQ(KeyOfRecord(record), KeyOf(kDay, 2, 2, 2));
    EXPECT_EQ(StarterShownPosition(record), 9);
    EXPECT_EQ(StarterMargin(record), 255);
    EXPECT_EQ(StarterFigureBytes(record), (std::array<uint8_t, 4>{255, 255, 255, 255}));
    // Horse 22 ran earlier that day, in the 5th race at track 1, and won it.
    EXPECT_EQ(PreviousRaceKey(record), KeyOf(kDay, 1, 5, 1));

    charts_.ReadChartRecord(12, record);  // the trailer
    EXPECT_EQ(TrailerClassBlock(record), (std::array<uint8_t, 4>{1, 2, 3, 4}));
    charts_.ReadChartRecord(14, record);  // horse 21 next day
    // The link carries the place in the race it leads to: horse 21 was first there, hence position
    // 1.
    EXPECT_EQ(PreviousRaceKey(record), KeyOf(kDay, 2, 2, 1));

    // The horse files link each horse to the start the chart files hold last.
    Horses horses;
    horses.OpenHorseFiles(folder_.path());
    Record32 horse;
    ASSERT_GT(horses.FindHorse("TWENTY ONE", horse), 0);
    EXPECT_EQ(LastRaceKey(horse), KeyOf(kDay + 1, 2, 1, 1));
    ASSERT_GT(horses.FindHorse("TWENTY TWO", horse), 0);
    EXPECT_EQ(LastRaceKey(horse), KeyOf(kDay, 2, 2, 2));
}

TEST_F(ChartFilesTest, FindRaceByMode) {
    WriteCard();
    // Headers in key order: kDay race 1 at 1, race 2 at 6, race 3 at 12,
    // kDay + 3 (second run) at 16, kDay + 7 at 20, kDay + 14 at 24.
    ASSERT_EQ(headers_, (std::vector<int32_t>{12, 1, 6, 20, 24, 16}));
    struct Case {
        const char* what;
        ChartKey key;
        uint16_t mode;
        int32_t result;  // 0: any miss
    };
    // A starter search compares the key without its place, then adds the place to the header's
    // number: race 2 is at 6, so its third place is 6 + 3 = 9. Modes 10 and 16 that find something
    // ask for a day with a single race. On kDay several entries would match, and the result would
    // be the first one probed, map record 2, and not the lowest.
    const Case cases[] = {
        {"starter, position 0 is the header", KeyOf(kDay, 2, 2), 0, 6},
        {"starter, third place", KeyOf(kDay, 2, 2, 3), 0, 9},
        {"starter, last place of the card's last race", KeyOf(kDay, 2, 3, 2), 0, 14},
        {"race, position 0", KeyOf(kDay, 2, 2), 5, 6},
        {"race, position 3", KeyOf(kDay, 2, 2, 3), 5, 6},
        {"race, position 31", KeyOf(kDay, 2, 2, 31), 5, 6},
        {"first entry of the map", KeyOf(kDay, 2, 1, 1), 0, 2},
        {"last entry of the first run", KeyOf(kDay + 14, 66, 4, 1), 0, 25},
        {"only in the second run", KeyOf(kDay + 3, 5, 2, 2), 0, 18},
        {"race number not on the card", KeyOf(kDay, 2, 4), 5, 0},
        {"another track that day", KeyOf(kDay, 3, 1), 0, 0},
        {"before every race", KeyOf(kDay - 1, 2, 1), 0, 0},
        {"after every race", KeyOf(kDay + 100, 2, 1), 0, 0},
        // Mode 10 keeps the day and bits 10-15: track 66 differs from
        // track 2 only in bit 9, and the race number does not count.
        {"by date and track bits", KeyOf(kDay + 7, 66, 9, 4), 10, 20},
        {"by date and track bits, other track", KeyOf(kDay + 7, 3, 1), 10, 0},
        {"by date alone", KeyOf(kDay + 14, 100, 1, 7), 16, 24},
        {"by date alone, in the second run", KeyOf(kDay + 3, 0, 0), 16, 16},
        {"by date alone, a day without races", KeyOf(kDay + 1, 2, 1), 16, 0},
    };
    for (const Case& c : cases) {
        // A value no record of these files consists of, so that a write to out_ on a miss cannot
        // go unseen. The 0 in the table can stand for a miss because record 0 is never a found
        // result; the exact value of a miss depends on where the last pass ended.
        out_ = Filled(0xAB);
        const int32_t result = Find(c.key, c.mode);
        if (c.result == 0) {
            EXPECT_LT(result, 1) << c.what;
            EXPECT_EQ(out_, Filled(0xAB)) << c.what << ": a miss leaves the record alone";
            continue;
        }
        EXPECT_EQ(result, c.result) << c.what;
        // Reads the expected record directly by its number, so the comparison covers the record
        // handed out as well as the number returned.
        Record32 record;
        charts_.ReadChartRecord(c.result, record);
        EXPECT_EQ(out_, record) << c.what;
    }
    Find(KeyOf(kDay, 2, 2, 3), 0);
    EXPECT_EQ(StarterHorseNumber(out_), 23u);
    EXPECT_EQ(KeyOfRecord(out_), KeyOf(kDay, 2, 2, 3));
}

// Keys of no race and unknown modes must be turned away before the map is touched. The map is made
// unreadable past its header, so a result without an exception proves that no entry was probed.
TEST_F(ChartFilesTest, NoRaceDaysAndUnknownModesReadNothing) {
    WriteCard();
    // With the map cut to its header, any probe of a record fails.
    std::filesystem::resize_file(MapPath(), 8);
    charts_.OpenChartFiles(folder_.path());
    // Guards the setup: a valid key and mode do fail on this map. Without it the checks below
    // would pass even if the map were still readable.
    ASSERT_THROW(Find(KeyOf(kDay, 2, 2), 5), IoError);
    out_ = Filled(0xAB);
    EXPECT_EQ(Find(kNoRace, 0), kRaceNotFound);
    // The day field alone decides: 0xFFFF in the upper half means no race, whatever the race key
    // below it says.
    EXPECT_EQ(Find(0xFFFF0000, 5), kRaceNotFound);
    EXPECT_EQ(Find(0xFFFF1234, 16), kRaceNotFound);
    for (int mode : {1, 4, 6, 7, 15, 17, 0xFFFF})
        EXPECT_EQ(Find(KeyOf(kDay, 2, 2), static_cast<uint16_t>(mode)), kRaceNotFound) << mode;
    EXPECT_EQ(out_, Filled(0xAB));

    // The byte form of the key is the one searched.
    uint8_t none[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(charts_.FindRace(none, 0, out_), kRaceNotFound);
}

// A miss returns minus the last probe. In an empty run every probe lies above its end, so from
// 524288 the search halves down to record 1 after 20 probes and gives -1. The second pass
// overwrites what the first left, which is why a key inside the first run's dates and one past
// them give the same number.
TEST_F(ChartFilesTest, MissesEndOnTheLastProbeOfThePasses) {
    DatabaseDescription db;
    db.races = {Race(kDay, 2, 1, {1}), Race(kDay + 1, 2, 1, {1}), Race(kDay + 2, 2, 1, {1})};
    Write(db);
    // Pass 1 over an empty run walks down to probe 1.
    EXPECT_EQ(Find(KeyOf(kDay + 1, 2, 2), 5), -1);
    EXPECT_EQ(Find(KeyOf(kDay + 9, 2, 2), 5), -1);
}

TEST_F(ChartFilesTest, AnEmptySecondRunReadsNoMapRecords) {
    WriteCard();
    charts_.CloseChartFiles();
    // The second run's entry stays in the file, after the first run, but the
    // header says the run is empty; cut the map behind it too, so that any
    // read in pass 1 would fail.
    dbwriter::PatchRecord<8>(
        MapPath(), 0, [](MapRecord& header) { chart_map_header::SecondRunCount::Put(header, 0); });
    charts_.OpenChartFiles(folder_.path());
    EXPECT_EQ(charts_.n2(), 0);
    EXPECT_EQ(Find(KeyOf(kDay + 3, 5, 2), 5), -1);
    // Leaves the header and the five entries of the first run, 48 bytes. The last search shows
    // that entry 5 is still found in this shortened map.
    std::filesystem::resize_file(MapPath(), 8 * (1 + 5));
    EXPECT_EQ(Find(KeyOf(kDay + 3, 5, 2), 5), -1);
    EXPECT_EQ(Find(KeyOf(kDay + 14, 66, 4), 5), 24);
}

TEST_F(ChartFilesTest, AnEmptyFirstRunLeavesTheSecondToFind) {
    DatabaseDescription db;
    db.races = {Race(kDay, 2, 1, {1}, true), Race(kDay + 1, 2, 1, {1}, true)};
    Write(db);
    EXPECT_EQ(charts_.n1(), 0);
    // The blocks have three records each, so the second race's header is at 4 and its only starter
    // at 5. The first pass has no run to search and must neither read a record nor end the search.
    EXPECT_EQ(Find(KeyOf(kDay + 1, 2, 1, 1), 0), 5);
    EXPECT_LT(Find(KeyOf(kDay + 2, 2, 1, 1), 0), 1);
}

TEST_F(ChartFilesTest, ProbesBelowTheSecondRunNeverMatchAKeyOfZeroBits) {
    // Day 0, track 0, race 0 is the key of all zero bits. The second pass
    // probes record 4, below its run, on the way to record 5; that probe
    // counts as lower than the key, so the search turns back into the run.
    DatabaseDescription db;
    db.races = {Race(kDay, 2, 1, {1}), Race(kDay + 1, 2, 1, {1}), Race(kDay + 2, 2, 1, {1}),
                Race(kDay + 3, 2, 1, {1}), Race(0, 0, 0, {2, 3}, true)};
    Write(db);
    // The case depends on this count: with four entries in the first run the second run is record
    // 5 alone, and its search goes 8, 4, 6, 5. Another count would change the path, and record 4
    // might not be probed.
    ASSERT_EQ(charts_.n1(), 4);
    // The key of zero bits sorts first, so its block starts at record 1 with the starters at 2 and
    // 3. Position 2 in the next search gives 1 + 2 = 3.
    EXPECT_EQ(Find(0, 5), 1);
    EXPECT_EQ(Find(2, 0), 3);
    EXPECT_EQ(StarterHorseNumber(out_), 3u);
    EXPECT_EQ(Find(0, 16), 1);
}

// A map entry may hold any 32-bit number. One that leads to record 0 is read and then reported as
// a miss; one whose record the file does not have fails with an IoError naming CHART.IDX and the
// record number asked for.
TEST_F(ChartFilesTest, HeaderNumbersOutsideTheChartRecords) {
    WriteCard();
    const ChartKey race = KeyOf(kDay, 2, 2);  // header 6, four starters
    struct Case {
        const char* what;
        int32_t header;
        ChartKey key;
        uint16_t mode;
    };
    // The record the entry leads to is read first, then the result is judged.
    const Case toRecordZero[] = {
        {"header 0", 0, race, 5},
        {"header -3 with place 3", -3, race | 3, 0},
    };
    Record32 fileHeader;
    // Kept for comparison: when header plus place comes to 0, as with -3 + 3, the caller's record
    // holds the file header although the result says not found.
    charts_.ReadChartRecord(0, fileHeader);
    for (const Case& c : toRecordZero) {
        PatchMapEntry(race, c.header);
        out_ = Filled(0xAB);
        EXPECT_EQ(Find(c.key, c.mode), kRaceNotFound) << c.what;
        EXPECT_EQ(out_, fileHeader) << c.what;
    }
    const Case beyond[] = {
        {"past the end of the file", 5000, race, 5},
        {"the first number that cannot be found", 0x400000, race, 5},
        {"negative", -1, race, 5},
        {"negative with a place", -5, race | 3, 0},
    };
    for (const Case& c : beyond) {
        PatchMapEntry(race, c.header);
        try {
            Find(c.key, c.mode);
            ADD_FAILURE() << c.what << ": no failure";
        } catch (const IoError& e) {
            EXPECT_EQ(e.file(), IndexPath()) << c.what;
            // The place counts into the number reported: header -5 with place 3 asks for record
            // -2.
            EXPECT_EQ(e.record(), int64_t{c.header} + PositionOfKey(c.key)) << c.what;
        }
    }
}

TEST_F(ChartFilesTest, FoundRecordsEndBelow4194304) {
    WriteCard();
    // A chart file long enough to hold record 4194304 (sparse, all zeros).
    charts_.CloseChartFiles();
    // One record more than 4194304, so that the number just past the limit can be read. The miss
    // then comes from judging the result and not from the end of the file.
    std::filesystem::resize_file(IndexPath(), uint64_t{32} * (0x400000 + 1));
    charts_.OpenChartFiles(folder_.path());
    const ChartKey race = KeyOf(kDay, 2, 2);
    struct Case {
        int32_t header;
        uint16_t place;
        int32_t result;
    };
    // The limit applies to header plus place. From header 0x3FFFFC, place 3 reaches 0x3FFFFF, the
    // last number that can be found, and place 4 reaches 0x400000 and is a miss.
    const Case cases[] = {
        {0x3FFFFF, 0, 0x3FFFFF},
        {0x3FFFFC, 3, 0x3FFFFF},
        {0x3FFFFC, 4, kRaceNotFound},
        {0x400000, 0, kRaceNotFound},
    };
    for (const Case& c : cases) {
        PatchMapEntry(race, c.header);
        out_ = Filled(0xAB);
        EXPECT_EQ(Find(race | c.place, 0), c.result) << c.header << "+" << c.place;
        EXPECT_EQ(out_, Record32{}) << "read even when the number is out of range";
    }
}

// A thousand races, one a map record: the probes cross the cached records
// 128, 256, ... 896 on the way to every entry.
DatabaseDescription ThousandRaces(uint16_t firstDay) {
    DatabaseDescription db;
    // Fifteen races a day at track 2 keep the keys rising with i, so race i has map record i + 1.
    // With two starters a block is four records and header i is at 1 + 4 * i. The second horse, i
    // % 5 + 10, lets a test tell whether it got the right starter.
    for (uint32_t i = 0; i < 1000; ++i) {
        db.races.push_back(Race(static_cast<uint16_t>(firstDay + i / 15), 2,
                                static_cast<uint16_t>(i % 15 + 1), {i % 7 + 1, i % 5 + 10}));
    }
    return db;
}

// Must use the same day and race arithmetic as ThousandRaces, position 0, or the searches would
// ask for other races than the ones written.
ChartKey KeyOfThousand(uint16_t firstDay, uint32_t i) {
    return KeyOf(static_cast<uint16_t>(firstDay + i / 15), 2, static_cast<uint16_t>(i % 15 + 1));
}

TEST_F(ChartFilesTest, EveryRaceOfALongMapIsFound) {
    Write(ThousandRaces(1000));
    for (int round = 0; round < 2; ++round) {  // the second round on a filled cache
        for (uint32_t i = 0; i < 1000; ++i) {
            const ChartKey key = KeyOfThousand(1000, i);
            ASSERT_EQ(Find(key, 5), headers_[i]) << i;
            ASSERT_EQ(Find(key | 2, 0), headers_[i] + 2) << i;
            ASSERT_EQ(StarterHorseNumber(out_), i % 5 + 10) << i;
            // Adding 1 to the track field gives a key with the same day and race that lies past
            // that day's entries, so misses are covered at many places of the map as well.
            ASSERT_LT(Find(key + (1 << 9), 5), 1) << i;  // the same race at track 66
        }
    }
}

// Once loading ahead is prepared, searches on several threads at once fill
// the kept map keys together and find what one thread finds.
TEST_F(ChartFilesTest, SearchesOnSeveralThreadsAtOnceFindEveryRace) {
    Write(ThousandRaces(1000));
    // Has to come before the threads start: concurrent reads and searches are allowed from this
    // call on.
    charts_.PrepareLoadAhead();
    std::vector<std::jthread> threads;
    std::atomic<int> wrong{0};
    for (uint32_t t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            // Each thread needs a record of its own; the fixture's out_ would be written by
            // several at once.
            Record32 found;
            for (uint32_t k = 0; k < 1000; ++k) {
                // 7 shares no factor with 1000, so k * 7 modulo 1000 takes every value once and
                // each thread looks up all the races. The offset of 250 per thread starts them at
                // different ones, so slots are filled in different orders.
                const uint32_t i = (k * 7 + t * 250) % 1000;
                const ChartKey key = KeyOfThousand(1000, i);
                if (charts_.FindRace(key | 2, 0, found) != headers_[i] + 2 ||
                    StarterHorseNumber(found) != i % 5 + 10 ||
                    charts_.FindRace(key + (1 << 9), 5, found) >= 1)
                    ++wrong;
            }
        });
    }
    threads.emplace_back([this](std::stop_token stop) { charts_.LoadAhead(stop); });
    // Destroying a std::jthread requests stop and joins. The searching threads take no stop token
    // and run to their end, while loading ahead may be cut short. The counter may be read only
    // after this.
    threads.clear();
    EXPECT_EQ(wrong.load(), 0);
}

TEST_F(ChartFilesTest, AnOpenReaderAnswersFromTheMapItRead) {
    // Map record 512 is the first probe inside a run of 1000 and has a cache
    // slot; 513 has none, and neither has 512 when its first byte is 0 (days
    // below 256, an empty slot). All of them come from the blocks read before,
    // so a change to the file under the open reader is seen only on reopening.
    struct Case {
        uint16_t firstDay;
        int64_t record;
    };
    const Case cases[] = {{1000, 512}, {1000, 513}, {0, 512}};
    for (const Case& c : cases) {
        testing::TempFolder folder;
        const std::vector<int32_t> headers =
            dbwriter::WriteChartFiles(folder.path(), ThousandRaces(c.firstDay));
        Charts charts;
        charts.OpenChartFiles(folder.path());
        // Map record n holds race n - 1, so record 512 is race 511: day firstDay + 34, race 2.
        // With firstDay 0 that is day 34, too small for its cache slot to count as filled.
        const uint32_t i = static_cast<uint32_t>(c.record - 1);
        const ChartKey key = KeyOfThousand(c.firstDay, i);
        // This first search is what brings the entry's block into the reader; the patch that
        // follows is then hidden from it. The key stays unchanged, so after reopening the search
        // still hits the entry and returns the new number, 7.
        ASSERT_EQ(charts.FindRace(key, 5, out_), headers[i]);
        dbwriter::PatchRecord<8>(
            folder.path() + kChartMapFile, static_cast<uint64_t>(c.record),
            [](MapRecord& entry) { chart_map_entry::HeaderRecord::Put(entry, 7); });
        EXPECT_EQ(charts.FindRace(key, 5, out_), headers[i]) << c.firstDay << " " << c.record;
        charts.OpenChartFiles(folder.path());
        EXPECT_EQ(charts.FindRace(key, 5, out_), 7) << c.firstDay << " " << c.record;
    }
}

TEST_F(ChartFilesTest, TheDateRangeSpansBothRuns) {
    WriteCard();  // the newest race, kDay + 14, ends the first run
    // The range takes the later of the two runs' last days, so here the second run's kDay + 3 must
    // not replace kDay + 14. The database below turns the order round.
    EXPECT_EQ(ReadChartDateRange(charts_).first, kDay);
    EXPECT_EQ(ReadChartDateRange(charts_).last, kDay + 14);

    DatabaseDescription db;
    db.races = {Race(kDay, 2, 1, {11}), Race(kDay + 9, 2, 1, {12}, true)};
    Write(db);  // here the second run holds the newest race
    EXPECT_EQ(ReadChartDateRange(charts_).last, kDay + 9);
}

TEST_F(ChartFilesTest, AMapOfNoRacesIsAnEmptyDatabase) {
    Write(DatabaseDescription{});  // the map and the chart file hold their headers only
    // Eight bytes are the map header alone. Asking for the day of record 1 would fail here, so the
    // range has to be settled from the counts without reading.
    ASSERT_EQ(std::filesystem::file_size(MapPath()), 8u);
    EXPECT_EQ(charts_.n1(), 0);
    EXPECT_EQ(charts_.n2(), 0);
    const ChartDateRange range = ReadChartDateRange(charts_);
    EXPECT_TRUE(range.empty);
    EXPECT_EQ(range.first, 0);
    EXPECT_EQ(range.last, 0);
    EXPECT_LT(Find(KeyOf(kDay, 2, 1), 5), 1);
    EXPECT_TRUE(FollowHorseRaces(charts_, KeyOf(kDay, 2, 1, 1), 0).empty());

    WriteCard();
    EXPECT_FALSE(ReadChartDateRange(charts_).empty);
}

TEST_F(ChartFilesTest, OpeningAnotherDatabaseForgetsTheKeptMapRecords) {
    Write(ThousandRaces(1000));
    // This search probes 512 first within the run and keeps its key, of day 1034. Left in place,
    // that key would be lower than any of the second database, and a search for its record 128
    // would turn up at 512 instead of down and miss.
    ASSERT_EQ(Find(KeyOfThousand(1000, 511), 5), headers_[511]);
    testing::TempFolder other;
    const std::vector<int32_t> headers =
        dbwriter::WriteChartFiles(other.path(), ThousandRaces(3000));
    charts_.OpenChartFiles(other.path());
    // These races stand at map records 128, 256, 512, 768 and 1000, all multiples of 8, so the
    // searches end on records that have cache slots.
    for (uint32_t i : {127u, 255u, 511u, 767u, 999u})
        EXPECT_EQ(Find(KeyOfThousand(3000, i), 5), headers[i]) << i;
    EXPECT_LT(Find(KeyOfThousand(1000, 511), 5), 1);
}

TEST_F(ChartFilesTest, OpenCloseAndFailures) {
    Charts fresh;
    fresh.CloseChartFiles();  // nothing open: nothing happens
    EXPECT_FALSE(fresh.isOpen());
    MapRecord entry;
    EXPECT_THROW(fresh.ReadChartMap(0, entry), IoError);
    try {
        fresh.OpenChartFiles(folder_.path());
        FAIL() << "opened a folder without chart files";
    } catch (const IoError& e) {
        EXPECT_EQ(e.file(), MapPath());
        // Without a record number the failure is told apart from a failed read: the file itself
        // could not be opened.
        EXPECT_FALSE(e.record().has_value());
    }
    EXPECT_FALSE(fresh.isOpen());

    WriteCard();
    EXPECT_TRUE(charts_.isOpen());
    EXPECT_EQ(charts_.path(), folder_.path());
    charts_.CloseChartFiles();
    EXPECT_FALSE(charts_.isOpen());
    Record32 record;
    EXPECT_THROW(charts_.ReadChartRecord(1, record), IoError);

    // An index file without its header record.
    dbwriter::WriteFile(IndexPath(), {});
    try {
        charts_.OpenChartFiles(folder_.path());
        FAIL() << "opened an empty CHART.IDX";
    } catch (const IoError& e) {
        EXPECT_EQ(e.file(), IndexPath());
        EXPECT_EQ(e.record(), 0);
    }
    EXPECT_FALSE(charts_.isOpen());
    // The map had been opened before CHART.IDX failed. Opening must close it again, or the reader
    // would be left with one file open while isOpen says false.
    EXPECT_THROW(charts_.ReadChartMap(0, entry), IoError);

    // A map whose header claims more entries than it holds fails on the
    // first probe past its end.
    WriteCard();
    charts_.CloseChartFiles();
    dbwriter::PatchRecord<8>(
        MapPath(), 0, [](MapRecord& header) { chart_map_header::FirstRunCount::Put(header, 100); });
    charts_.OpenChartFiles(folder_.path());
    try {
        // The key is above the entries, and the probes 524288 down to 128 lie past the claimed run
        // of 101 or 100 records and read nothing. 64 is the first inside it, and the file holds
        // six entries.
        Find(KeyOf(kDay + 100, 2, 1), 5);
        FAIL() << "read past the end of CHART.MAP";
    } catch (const IoError& e) {
        EXPECT_EQ(e.file(), MapPath());
        EXPECT_EQ(e.record(), 64);
    }
}

TEST_F(ChartFilesTest, AFolderPathOfAnyLengthIsKeptWhole) {
    // A path longer than a short string's 127 characters, and a decoy where
    // the path cut to them would lead.
    const std::string folder = folder_.LongPath(200);
    DatabaseDescription real;
    real.races = {Race(kDay, 2, 1, {1})};
    dbwriter::WriteChartFiles(folder, real);
    DatabaseDescription decoy;
    decoy.races = {Race(kDay + 1, 2, 1, {1})};
    dbwriter::WriteChartFiles(folder.substr(0, 127), decoy);
    charts_.OpenChartFiles(folder);
    EXPECT_EQ(charts_.path(), folder);
    // Both checks are needed: the race of the real folder is found and the decoy's is not, so the
    // files opened cannot be those at the shortened path.
    EXPECT_EQ(Find(KeyOf(kDay, 2, 1), 5), 1);
    EXPECT_LT(Find(KeyOf(kDay + 1, 2, 1), 5), 1);
}

// Checks both sides of the limits set at opening. Counts are held against the last record the
// search reaches, not against the entries the file has, so the first case opens although its map
// holds six. Negative counts are tested singly because a sum can hide them: -4 + 6 is 2.
TEST_F(ChartFilesTest, CountsAndSizesPastWhatTheFormatAddressesAreDamage) {
    struct Case {
        const char* what;
        std::function<void(const std::string& map, const std::string& index)> damage;
        bool opens;
        const char* file;  // the damaged one
    };
    // Makes a damage function that overwrites both run counts. The returned function copies n1 and
    // n2, since it is called long after this call has ended; the inner one may refer to them
    // because it is used on the spot.
    auto counts = [](int32_t n1, int32_t n2) {
        return [=](const std::string& map, const std::string&) {
            dbwriter::PatchRecord<8>(map, 0, [&](MapRecord& header) {
                chart_map_header::FirstRunCount::Put(header, n1);
                chart_map_header::SecondRunCount::Put(header, n2);
            });
        };
    };
    const Case cases[] = {
        {"runs to the last record the search reaches", counts(1048570, 5), true, ""},
        {"a first run past it", counts(1048576, 0), false, kChartMapFile},
        {"both runs together past it", counts(1048570, 6), false, kChartMapFile},
        {"a negative second run, after a first run of every record", counts(1048575, -9), false,
         kChartMapFile},
        {"a negative second run", counts(0, -4), false, kChartMapFile},
        {"a negative first run", counts(-1, 0), false, kChartMapFile},
        {"a negative first run that the second makes up", counts(-4, 6), false, kChartMapFile},
        {"a map claiming 268 million races, sparse",
         [&](const std::string& map, const std::string& index) {
             counts(0x10000000, 0)(map, index);
             // The file really is as long as its count claims, so the case shows that a consistent
             // map is still refused when it passes the limit.
             std::filesystem::resize_file(map, uint64_t{8} * (0x10000000 + 1));
         },
         false, kChartMapFile},
        {"a map of all the records the search reaches",
         [](const std::string& map, const std::string&) {
             std::filesystem::resize_file(map, uint64_t{8} * 0x100000);
         },
         true, ""},
        {"a map longer than that",
         [](const std::string& map, const std::string&) {
             std::filesystem::resize_file(map, uint64_t{8} * 0x100000 + 1);
         },
         false, kChartMapFile},
        {"a chart file to the trailer of the last block the map can lead to",
         [](const std::string&, const std::string& index) {
             // The highest header that can be found is 4194303; 255 starters and a trailer after
             // it end at record 4194559. With record 0 that is 0x400000 + 256 records, and one
             // more is refused.
             std::filesystem::resize_file(index, uint64_t{32} * (0x400000 + 256));
         },
         true, ""},
        {"a chart file longer than that",
         [](const std::string&, const std::string& index) {
             std::filesystem::resize_file(index, uint64_t{32} * (0x400000 + 257));
         },
         false, kChartIndexFile},
    };
    for (const Case& c : cases) {
        // Writes the files anew, so that each case damages a sound pair and not what the case
        // before left.
        WriteCard();
        charts_.CloseChartFiles();
        c.damage(MapPath(), IndexPath());
        try {
            charts_.OpenChartFiles(folder_.path());
            EXPECT_TRUE(c.opens) << c.what;
        } catch (const IoError& e) {
            EXPECT_FALSE(c.opens) << c.what << ": " << e.what();
            EXPECT_EQ(e.file(), folder_.path() + c.file) << c.what;
            EXPECT_NE(e.osMessage().find("damaged file"), std::string::npos) << c.what;
        }
        EXPECT_EQ(charts_.isOpen(), c.opens) << c.what;
    }
}

TEST_F(ChartFilesTest, TheFoundRecordIsTheCallersToKeep) {
    WriteCard();
    Record32 record{};
    // The header is at 1, so second place is record 3. The search copies the record into the
    // caller's own variable, not into the fixture's.
    EXPECT_EQ(charts_.FindRace(KeyOf(kDay, 2, 1, 2), 0, record), 3);
    EXPECT_EQ(StarterHorseNumber(record), 12u);
}

// With the remaining bits all ones, each number must come out as the largest its width can hold:
// 20 bits for the horse, 15 for the trainer, 14 for the jockey. The starter count is a whole byte
// and keeps 0xFF.
TEST(ChartFieldsTest, UnusedBitsAreMasked) {
    Record32 record = Filled(0xFF);
    WriteBE32(&record[0], 0x12345678);
    WriteBE32(&record[4], 0x9ABCDEF0);
    EXPECT_EQ(KeyOfRecord(record), 0x12345678u);
    EXPECT_EQ(PreviousRaceKey(record), 0x9ABCDEF0u);
    EXPECT_EQ(StarterHorseNumber(record), 0xFFFFFu);
    EXPECT_EQ(StarterTrainerNumber(record), 0x7FFF);
    EXPECT_EQ(StarterJockeyNumber(record), 0x3FFF);
    EXPECT_EQ(HeaderStarterCount(record), 0xFF);
}

TEST(ChartFieldsTest, EachFieldReadsItsOwnBytes) {
    // A row gives a name, the field's offset, the bytes stored there, the reading function and the
    // expected value. Bit fields are given set bits outside the field: 0xEB has 010 in bits 2-4
    // and reads 2, and the horse word 0xFFF12345 reads 0x12345. A condition byte of 250 gives 130,
    // which as a signed 8-bit value is -126.
    testing::ExpectFieldsRead<32>({
        {"chart key, high byte first", 0, {0x42, 0x24, 0x04, 0x21}, KeyOfRecord, 0x42240421},
        {"previous race key, high byte first",
         4,
         {0x41, 0x10, 0x08, 0x43},
         PreviousRaceKey,
         0x41100843},
        {"distance, low byte first", 4, {0x28, 0x05}, HeaderDistance, 1320},
        {"surface byte", 6, {0xDE}, HeaderSurfaceByte, 0xDE},
        {"surface code, bits 0-1 of byte 6", 6, {0xDE}, HeaderSurfaceCode, 2},
        {"condition code, bits 2-4 of byte 6", 6, {0xEB}, HeaderConditionCode, 2},
        {"starred surface, bit 5 of byte 6", 6, {0x20}, HeaderStarredSurface, 1},
        {"no starred surface with every other bit set", 6, {0xDF}, HeaderStarredSurface, 0},
        {"condition offset, byte 7 minus 120", 7, {100}, HeaderConditionOffset, -20},
        {"condition offset, as a signed 8-bit value", 7, {250}, HeaderConditionOffset, -126},
        {"final time, low byte first", 26, {0xF0, 0x25}, HeaderFinalTime, 9712},
        {"number of starters", 28, {12}, HeaderStarterCount, 12},
        {"race figure byte", 29, {140}, HeaderRaceFigure, 140},
        {"header figure bytes 29-31",
         29,
         {1, 2, 3},
         [](const Record32& r) { return testing::BytesAsNumber(HeaderFigureBytes(r)); },
         0x010203},
        {"horse number, bits 0-19", 8, {0x45, 0x23, 0xF1, 0xFF}, StarterHorseNumber, 0x12345},
        {"trainer number, bits 0-14", 12, {0x34, 0x92}, StarterTrainerNumber, 0x1234},
        {"jockey number, bits 0-13", 14, {0x34, 0xD2}, StarterJockeyNumber, 0x1234},
        {"shown position, bits 0-4 of byte 26", 26, {0xFE}, StarterShownPosition, 30},
        {"margin", 27, {14}, StarterMargin, 14},
        {"starter figure, byte 31", 31, {150}, StarterFigure, 150},
        {"starter figure bytes 28-31",
         28,
         {1, 2, 3, 4},
         [](const Record32& r) { return testing::BytesAsNumber(StarterFigureBytes(r)); },
         0x01020304},
        {"race class block, trailer bytes 8-11",
         8,
         {0x68, 0, 0x70, 0x17},
         [](const Record32& r) { return testing::BytesAsNumber(TrailerClassBlock(r)); },
         0x68007017},
    });
    // Map records are 8 bytes long. Header counts and header record numbers are signed, so FE FF
    // FF FF must read as -2; a large positive number would get past the check for negative counts.
    testing::ExpectFieldsRead<8>({
        {"first run count, low byte first, signed",
         0,
         {0xFE, 0xFF, 0xFF, 0xFF},
         chart_map_header::FirstRunCount::Get<8>,
         -2},
        {"second run count, low byte first",
         4,
         {0x10, 0x27, 0, 0},
         chart_map_header::SecondRunCount::Get<8>,
         10000},
        {"map entry key, high byte first", 0, {0x42, 0x24, 0x04, 0x20}, MapEntryKey, 0x42240420},
        {"map entry header record, low byte first", 4, {0x10, 0x27, 0, 0}, MapEntryHeader, 10000},
        {"map entry header record, signed", 4, {0xFE, 0xFF, 0xFF, 0xFF}, MapEntryHeader, -2},
    });
}

// Horse 7's races, oldest first, with its place in each.
struct Start {
    // Days rise down the table, so index 3 is the latest start and the walk meets the indexes in
    // the order 3, 2, 1, 0.
    uint16_t day;
    uint16_t place;  // 1 to 3
};
constexpr Start kSevenStarts[] = {{kDay, 2}, {kDay + 20, 1}, {kDay + 40, 3}, {kDay + 60, 1}};

class FollowHorseRacesTest : public ChartFilesTest {
  protected:
    // Horse 7 and two others in each race; an earlier race horse 7 did not
    // run in opens the map. linkOf gives explicit previous-race links to
    // horse 7's starts by their index in kSevenStarts.
    void WriteSeven(std::map<size_t, ChartKey> linkOf = {}) {
        // Describes the races, writes them and takes the walk's starting link from the horse
        // files, as a caller would. The opening race shifts the others by one, so start i has its
        // header number in headers_[i + 1].
        DatabaseDescription db;
        db.horses = {{"SEVEN", 7}, {"EIGHT", 8}, {"NINE", 9}};
        db.races.push_back(Race(kDay - 10, 2, 1, {8, 9}));
        for (size_t i = 0; i < std::size(kSevenStarts); ++i) {
            std::vector<uint32_t> horses = {8, 9};
            // Puts horse 7 at its place among the other two: place 2 gives 8, 7, 9. The place must
            // be 1 to 3 for the position to lie within the list.
            horses.insert(horses.begin() + kSevenStarts[i].place - 1, 7);
            RaceDescription race = Race(kSevenStarts[i].day, 2, 3, horses);
            // Marks the trailer with the start's index, so a test can see that the trailer belongs
            // to the same race as the header.
            race.classBlock = {static_cast<uint8_t>(i), 0, 0, 0};
            if (auto link = linkOf.find(i); link != linkOf.end())
                race.starters[kSevenStarts[i].place - 1].previousRace = link->second;
            db.races.push_back(race);
        }
        Write(db);
        Horses horses;
        horses.OpenHorseFiles(folder_.path());
        Record32 horse;
        EXPECT_GT(horses.FindHorse("SEVEN", horse), 0);
        lastRace_ = LastRaceKey(horse);
    }
    // The key by which a link names start i: its race with horse 7's place in the position field.
    static ChartKey LinkOf(size_t i) {
        return KeyOf(kSevenStarts[i].day, 2, 3, kSevenStarts[i].place);
    }
    std::vector<HorseRace> Follow(uint16_t firstDay, size_t limit = 30) {
        return FollowHorseRaces(charts_, lastRace_, firstDay, limit);
    }

    ChartKey lastRace_ = kNoRace;
};

TEST_F(FollowHorseRacesTest, ReadsEachRaceMostRecentFirst) {
    WriteSeven();
    ASSERT_EQ(lastRace_, LinkOf(3));
    const std::vector<HorseRace> races = Follow(kDay - 10);
    ASSERT_EQ(races.size(), 4u);
    for (size_t n = 0; n < races.size(); ++n) {
        // Position n in the result is start 3 - n, since the walk goes backwards in time.
        const size_t i = 3 - n;
        const HorseRace& race = races[n];
        EXPECT_EQ(race.link, LinkOf(i)) << n;
        EXPECT_EQ(race.header, headers_[i + 1]) << n;
        EXPECT_EQ(race.starterRecord, race.header + kSevenStarts[i].place) << n;
        EXPECT_EQ(KeyOfRecord(race.headerRecord), KeyOf(kSevenStarts[i].day, 2, 3)) << n;
        EXPECT_EQ(HeaderStarterCount(race.headerRecord), 3) << n;
        EXPECT_EQ(KeyOfRecord(race.starter), LinkOf(i)) << n;
        EXPECT_EQ(StarterHorseNumber(race.starter), 7u) << n;
        EXPECT_EQ(TrailerClassBlock(race.trailer)[0], i) << n;
        // The oldest start has no link set and horse 7 did not run in the opening race, so the
        // chain ends there with the key of no race.
        EXPECT_EQ(PreviousRaceKey(race.starter), i > 0 ? LinkOf(i - 1) : kNoRace) << n;
    }
}

TEST_F(FollowHorseRacesTest, StopRules) {
    struct Case {
        const char* what;
        std::map<size_t, ChartKey> linkOf;
        uint16_t firstDay;
        size_t limit;
        size_t races;
    };
    // Most cases start from kDay - 10, before all four starts, so that the day does not stop the
    // walk and the rule named does. The day itself is kept: from kDay + 40, the starts at + 60 and
    // + 40 remain. With start 0 linked back to start 3, only the limit ends the walk.
    const Case cases[] = {
        {"the limit", {}, kDay - 10, 2, 2},
        {"a limit of none", {}, kDay - 10, 0, 0},
        {"a race on the first day is kept", {}, kDay, 30, 4},
        {"the first race before the first day", {}, kDay + 40, 30, 2},
        {"every race before the first day", {}, kDay + 61, 30, 0},
        {"a link the map does not hold", {{1, KeyOf(kDay + 10, 2, 9, 1)}}, kDay - 10, 30, 3},
        {"a link of no race", {{1, kNoRace}}, kDay - 10, 30, 3},
        {"links in a circle", {{0, LinkOf(3)}}, kDay - 10, 30, 30},
        {"links in a circle, console limit", {{0, LinkOf(3)}}, kDay - 10, 7, 7},
    };
    for (const Case& c : cases) {
        WriteSeven(c.linkOf);
        const std::vector<HorseRace> races = Follow(c.firstDay, c.limit);
        ASSERT_EQ(races.size(), c.races) << c.what;
        for (size_t n = 0; n < races.size(); ++n)
            EXPECT_EQ(races[n].link, LinkOf(3 - n % 4)) << c.what << " " << n;
    }
}

TEST_F(FollowHorseRacesTest, AHorseWithoutRacesAndBrokenMapEntries) {
    WriteSeven();
    // The day of the no-race key is above any first day, so it has to be recognised by itself and
    // not by the date.
    EXPECT_TRUE(FollowHorseRaces(charts_, kNoRace, 0).empty());
    // An entry that leads past the end of the chart records.
    PatchMapEntry(KeyOf(kDay + 20, 2, 3), 5000);
    // The walk reads starts 3 and 2, then asks for record 5000 + 1. A link missing from the map
    // ends the walk quietly, but a record that cannot be read throws, and the races gathered so
    // far are not returned.
    EXPECT_THROW(Follow(kDay - 10), IoError);
}

}  // namespace
}  // namespace racelens
