#include "core/card_races.h"

#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "charts.h"
#include "core/racing_database.h"
#include "temp_folder.h"
#include "testing/test_database.h"
#include "writer.h"

namespace racelens::workstation {
namespace {

using testing::Day;

const uint16_t kDay = Day(2021, 6, 5);
constexpr uint16_t kTrack = 2;  // Aqueduct

dbwriter::RaceDescription Race(uint16_t number, uint16_t track = kTrack, uint16_t day = kDay) {
    dbwriter::RaceDescription race;
    race.day = day;
    race.track = track;
    race.race = number;
    race.starters = {{1, 1, 1}, {2, 1, 1}};
    return race;
}

// A card of three races at Aqueduct out of order, with a race of another
// track and of another day beside it, one race in the map's second run.
dbwriter::DatabaseDescription Card() {
    dbwriter::DatabaseDescription db;
    db.horses = {{"ARCTIC WREN", 1, 1, 1, 36}, {"BRASS LANTERN", 2, 1, 1, 35}};
    db.trainers = {{"ASHBY THOMAS", 1}};
    db.jockeys = {{"CROSS DANIEL", 1}};

    dbwriter::RaceDescription claiming = Race(3);
    claiming.distance = 1320;
    claiming.classBlock = {0, 0, 0x70, 0x17};  // C150
    claiming.starters = {{2, 1, 1}, {1, 1, 1}};

    dbwriter::RaceDescription maiden = Race(1);
    maiden.distance = 1870;
    maiden.surface = 1;                  // turf
    maiden.classBlock = {9, 0, 100, 0};  // MSW
    maiden.starters.resize(12, {1, 1, 1});

    dbwriter::RaceDescription starred = Race(10);
    starred.distance = 1760;
    starred.surface = 0x20 | 1;  // starred wins over turf
    starred.classBlock = {9, 0, 100, 0};
    starred.secondRun = true;

    dbwriter::RaceDescription empty = Race(2);
    empty.surface = 2;
    empty.starters.clear();

    dbwriter::RaceDescription unknownWinner = Race(4);
    unknownWinner.surface = 3;
    unknownWinner.starters = {{7, 1, 1}};  // no horse 7

    db.races = {claiming, Race(1, 7), maiden,       Race(2, kTrack, Day(2021, 6, 6)),
                starred,  empty,      unknownWinner};
    return db;
}

class CardRacesTest : public ::testing::Test {
  protected:
    void Open(const dbwriter::DatabaseDescription& db) {
        dbwriter::WriteDatabase(folder.path(), db);
        StartDatabase(*database, folder.path(), Day(2021, 7, 1));
    }
    ~CardRacesTest() override { database->Close(); }

    std::vector<std::string> Rows(uint16_t day = kDay, uint16_t track = kTrack) {
        std::vector<std::string> rows;
        for (const CardRace& race : ReadCardRaces(*database, day, track))
            rows.push_back(race.row);
        return rows;
    }

    // Overwrites one record of a file of the database.
    template <size_t N>
    void Patch(const char* file, int64_t record, const std::array<uint8_t, N>& bytes) {
        std::fstream out(folder.path() + file, std::ios::in | std::ios::out | std::ios::binary);
        out.seekp(record * static_cast<int64_t>(N));
        out.write(reinterpret_cast<const char*>(bytes.data()), N);
        ASSERT_TRUE(out.good());
    }
    template <size_t N>
    std::array<uint8_t, N> Read(const char* file, int64_t record) {
        std::array<uint8_t, N> bytes{};
        std::ifstream in(folder.path() + file, std::ios::binary);
        in.seekg(record * static_cast<int64_t>(N));
        in.read(reinterpret_cast<char*>(bytes.data()), N);
        return bytes;
    }

    racelens::testing::TempFolder folder;
    std::unique_ptr<RacingDatabase> database = std::make_unique<RacingDatabase>();
};

TEST_F(CardRacesTest, TheRacesOfTheCardInRaceOrder) {
    Open(Card());
    EXPECT_EQ(Rows(), (std::vector<std::string>{
                          " 1  MSW    8.5f (T)  12  ARCTIC WREN         ",
                          " 2  C0     6.0f [i]   0                      ",
                          " 3  C150   6.0f       2  BRASS LANTERN       ",
                          " 4  C0     6.0f (t)   1                      ",
                          "10  MSW    8.0f -*-   2  ARCTIC WREN         ",
                      }));
}

TEST_F(CardRacesTest, EachRaceLeadsToItsWinner) {
    Open(Card());
    const std::vector<CardRace> races = ReadCardRaces(*database, kDay, kTrack);
    ASSERT_EQ(races.size(), 5u);
    for (const CardRace& race : races) {
        SCOPED_TRACE(race.row);
        EXPECT_TRUE(race.hasChart);
        // The record holds the key it is listed with; its race is this one.
        Record32 record;
        database->charts.ReadChartRecord(race.record, record);
        EXPECT_EQ(KeyOfRecord(record), race.key);
        EXPECT_EQ(DayOfKey(race.key), kDay);
        const RaceKeyParts parts = SplitRaceKey(RaceKeyOfKey(race.key));
        EXPECT_EQ(parts.track, kTrack);
        EXPECT_EQ(parts.race, race.race);
    }
    // The winner's record, or the header of a race without starters.
    EXPECT_EQ(PositionOfKey(races[0].key), 1);
    EXPECT_EQ(PositionOfKey(races[1].key), 0);
}

TEST_F(CardRacesTest, NoRacesAtATrackThatDidNotRaceThatDay) {
    Open(Card());
    struct Case {
        const char* what;
        uint16_t day;
        uint16_t track;
    };
    const Case cases[] = {
        {"a track that raced on no day", kDay, 121},
        {"a track that raced on another day", Day(2021, 6, 6), 7},
        {"a day without races", Day(2021, 6, 4), kTrack},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Rows(c.day, c.track).empty()) << c.what;
    EXPECT_EQ(Rows(kDay, 7).size(), 1u);
}

TEST_F(CardRacesTest, ARaceWhoseRecordsCannotBeReadSaysSo) {
    dbwriter::DatabaseDescription db = Card();
    db.races = {Race(1), Race(2)};
    db.races[1].starters = {{1, 1, 1}};
    Open(db);
    database->Close();
    // The last race (records 5 to 7) claims 40 starters: its trailer lies
    // beyond the file. The first race's map entry leads to the second's header.
    Record32 header = Read<32>("CHART.IDX", 5);
    chart_header::Starters::Put(header, 40);
    Patch("CHART.IDX", 5, header);
    MapRecord entry = Read<8>("CHART.MAP", 1);
    chart_map_entry::HeaderRecord::Put(entry, 5);
    Patch("CHART.MAP", 1, entry);
    StartDatabase(*database, folder.path(), Day(2021, 7, 1));

    const std::vector<CardRace> races = ReadCardRaces(*database, kDay, kTrack);
    ASSERT_EQ(races.size(), 2u);
    for (const CardRace& race : races) {
        SCOPED_TRACE(race.row);
        EXPECT_FALSE(race.hasChart);
        EXPECT_EQ(race.row.substr(0, 14),
                  std::to_string(race.race).insert(0, 1, ' ') + "  no chart: ");
    }
    EXPECT_NE(races[0].row.find("record 5"), std::string::npos);
    EXPECT_FALSE(races[0].failure.has_value());
    // The failed read in the few words a row has room for (the trailer of
    // the race at 5 with 40 starters); the whole of it kept for the message.
    EXPECT_EQ(races[1].row, " 2  no chart: CHART.IDX record 46 cannot be read");
    ASSERT_TRUE(races[1].failure.has_value());
    EXPECT_EQ(races[1].failure->file(), folder.path() + "CHART.IDX");
    EXPECT_EQ(races[1].failure->record(), 46);
}

}  // namespace
}  // namespace racelens::workstation
