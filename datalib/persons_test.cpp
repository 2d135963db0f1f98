#include "persons.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "field_cases.h"
#include "io_error.h"
#include "system_messages.h"
#include "temp_folder.h"
#include "writer.h"

namespace racelens {
namespace {

using dbwriter::DatabaseDescription;
using dbwriter::HorseDescription;
using dbwriter::PersonDescription;

// What one kind of person looks like to the tests; the file names are
// written out here so that a misspelt name in the reader shows.
struct Kind {
    const char* label;
    const PersonFileSet* files;
    std::vector<PersonDescription> DatabaseDescription::*people;
    uint16_t HorseDescription::*owner;
    const char* indexFile;
    const char* mapFile;
    const char* listMapFile;
    const char* listFile;
    uint16_t highest;   // widest person number
    uint16_t aboveBit;  // the bit just above the person number
};

const Kind kKinds[] = {
    {"Jockeys", &kJockeyFiles, &DatabaseDescription::jockeys, &HorseDescription::jockey,
     "jockey.IDX", "jockey.MAP", "Jock.MAP", "Jock.IDX", 0x3FFF, 0x4000},
    {"Trainers", &kTrainerFiles, &DatabaseDescription::trainers, &HorseDescription::trainer,
     "trainer.IDX", "trainer.MAP", "Barn.MAP", "Barn.IDX", 0x7FFF, 0x8000},
};

void PrintTo(const Kind& kind, std::ostream* os) {
    *os << kind.label;
}

std::string Trim(const std::string& name) {
    return name.substr(0, name.find_last_not_of(' ') + 1);
}

const std::string kNoName(48, '\x7F');
const char kLongName[] = "MONTGOMERY-SMYTHE ALEXANDER JAMES";                 // 33 characters
const char kFullName[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ'-.@ ABCDEFGHIJKLMNOPQ";  // 48 characters

class PersonFilesTest : public ::testing::TestWithParam<Kind> {
  protected:
    PersonFilesTest() : reader_(*GetParam().files) {}

    void Write(const std::vector<PersonDescription>& people,
               const std::vector<HorseDescription>& horses = {}) {
        DatabaseDescription db;
        db.*(GetParam().people) = people;
        db.horses = horses;
        dbwriter::WritePersonFiles(folder_.path(), db);
        reader_.Open(folder_.path(), true);
    }
    // Given out of name order; number 2 has no person, BAKER TOM is only in
    // the second run.
    void WriteRoster() {
        Write({{"ZIMMER KARL", 7},
               {"SMITH CAROL", 5},
               {"ADAMS JOHN", 1},
               {"SMITH ANNA", 3},
               {kLongName, 6},
               {"SMITH BETTY", 4},
               {"WIDE", GetParam().highest},
               {"BAKER TOM", 9, true}});
    }
    std::string Path(const char* file) const { return folder_.path() + file; }
    // The index record of person number, from the map.
    uint16_t RecordOf(uint16_t number) const { return reader_.ReadMap(number); }

    testing::TempFolder folder_;
    PersonFiles reader_;
    PersonEntry entry_;  // what the last search left
};

INSTANTIATE_TEST_SUITE_P(Kinds, PersonFilesTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& param) {
                             return std::string(param.param.label);
                         });

TEST_P(PersonFilesTest, OpenReadsTheRunCounts) {
    WriteRoster();
    EXPECT_TRUE(reader_.isOpen());
    EXPECT_TRUE(reader_.hasHorseLists());
    EXPECT_EQ(reader_.n1(), 7);
    EXPECT_EQ(reader_.n2(), 1);
    EXPECT_EQ(reader_.indexRecords(), 9);                     // the header and eight people
    EXPECT_EQ(reader_.mapRecords(), GetParam().highest + 1);  // record 0 to the highest number
    EXPECT_EQ(reader_.path(), folder_.path());
}

TEST_P(PersonFilesTest, FullNamesAndLeadingPartsFindThePerson) {
    WriteRoster();
    struct Case {
        const char* name;
        uint16_t number;
    };
    const Case cases[] = {
        {"ADAMS JOHN", 1},
        {"adams j", 1},
        {"Adams", 1},
        {"ADAMS JOHN      ", 1},
        {"ZIMMER KARL", 7},
        {"SMITH CAROL", 5},
        {"wide", GetParam().highest},
        {"BAKER TOM", 9},
        {"baker", 9},  // only in the second run
        // More than 16 characters: the first 16 find the person.
        {kLongName, 6},
        {"MONTGOMERY-SMYTHXYZ", 6},
    };
    for (const Case& c : cases) {
        entry_ = {};
        EXPECT_EQ(reader_.Find(c.name, entry_), RecordOf(c.number)) << c.name;
        EXPECT_EQ(entry_.number, c.number) << c.name;
        EXPECT_EQ(entry_.name.size(), 48u) << c.name;
    }
    EXPECT_EQ(Trim(entry_.name), kLongName);
}

TEST_P(PersonFilesTest, WhichSharedPrefixMatchIsFoundFollowsTheProbePath) {
    WriteRoster();
    // The first run holds records 1 to 7 in name order: ADAMS, MONTGOMERY,
    // SMITH ANNA, SMITH BETTY, SMITH CAROL, WIDE, ZIMMER. The probes come
    // down from the first probe to 8, above the run; 4 is the first inside
    // it, and SMITH BETTY begins with SMITH.
    ASSERT_EQ(RecordOf(4), 4);
    EXPECT_EQ(reader_.Find("SMITH", entry_), 4);
    EXPECT_EQ(Trim(entry_.name), "SMITH BETTY");
    EXPECT_EQ(entry_.number, 4);
    // From 4 the step is 2: a name after SMITH BETTY meets WIDE at 6 first,
    // then SMITH CAROL at 5.
    EXPECT_EQ(reader_.Find("SMITH C", entry_), 5);
    EXPECT_EQ(Trim(entry_.name), "SMITH CAROL");
}

TEST_P(PersonFilesTest, NameOfNumberLeavesTheFoundEntryAlone) {
    // The entry a search found is the caller's: a name asked for by number
    // in between, with or without a person, does not touch it.
    WriteRoster();
    ASSERT_EQ(reader_.Find("ZIMMER", entry_), RecordOf(7));
    EXPECT_EQ(Trim(reader_.NameOfNumber(1)), "ADAMS JOHN");
    EXPECT_EQ(reader_.NameOfNumber(2), kNoName);
    EXPECT_EQ(Trim(entry_.name), "ZIMMER KARL");
    EXPECT_EQ(entry_.number, 7);
}

TEST_P(PersonFilesTest, MissesGiveZero) {
    WriteRoster();
    for (const char* name :
         {"AAA", "ADAMS JOHNX", "C", "SMITH D", "BAKER TOMMY", "ZZZ", " ADAMS", "MONTGOMERY-SMYTI"})
        EXPECT_EQ(reader_.Find(name, entry_), 0) << name;
}

TEST_P(PersonFilesTest, TheFillingOfPlacesOutsideTheRunsIsNoPerson) {
    // Outside a run a place reads as spaces below it and as characters 127
    // above it; a name of them is found nowhere.
    WriteRoster();
    for (const std::string& name :
         {std::string(" "), std::string(16, ' '), std::string(3, '\x7F'), std::string(16, '\x7F')})
        EXPECT_EQ(reader_.Find(name, entry_), 0) << name.size() << " of " << int{name[0]};
    EXPECT_EQ(reader_.Find("ADAMS", entry_), 1);
    EXPECT_EQ(reader_.Find("BAKER", entry_), 8);
}

TEST_P(PersonFilesTest, AnEmptyNameGivesZeroWithoutReading) {
    EXPECT_EQ(reader_.Find("", entry_), 0);  // nothing open: a read would throw
    WriteRoster();
    entry_ = {"SENTINEL", 99};
    EXPECT_EQ(reader_.Find("", entry_), 0);
    EXPECT_EQ(entry_.name, "SENTINEL");
}

TEST_P(PersonFilesTest, NameOfNumber) {
    WriteRoster();
    const uint16_t above = GetParam().aboveBit;
    struct Case {
        uint16_t number;
        std::string name;  // trimmed; empty for no person
    };
    const Case cases[] = {
        {1, "ADAMS JOHN"},
        {static_cast<uint16_t>(above | 1), "ADAMS JOHN"},  // bits above the number ignored
        {GetParam().highest, "WIDE"},
        {9, "BAKER TOM"},
        {0, ""},
        {above, ""},  // 0 once masked
        {2, ""},      // map record 0
        {8, ""},
    };
    for (const Case& c : cases) {
        const std::string name = reader_.NameOfNumber(c.number);
        ASSERT_EQ(name.size(), 48u);
        if (c.name.empty()) {
            EXPECT_EQ(name, kNoName) << c.number;
        } else {
            EXPECT_EQ(Trim(name), c.name) << c.number;
        }
    }
}

// Several threads ask at once while the files are loaded ahead, and get
// the names one thread gets.
TEST_P(PersonFilesTest, NamesOfNumbersOnSeveralThreads) {
    WriteRoster();
    std::vector<std::string> names;
    for (uint32_t n = 0; n <= 12; ++n)
        names.push_back(reader_.NameOfNumber(static_cast<uint16_t>(n)));
    const uint16_t highest = GetParam().highest;
    names.push_back(reader_.NameOfNumber(highest));
    reader_.PrepareLoadAhead();
    std::atomic<int> wrong{0};
    {
        std::vector<std::jthread> threads;
        threads.emplace_back([this](std::stop_token stop) { reader_.LoadAhead(stop); });
        for (int t = 0; t < 3; ++t) {
            threads.emplace_back([&] {
                for (int round = 0; round < 50; ++round) {
                    for (uint32_t n = 0; n <= 12; ++n)
                        if (reader_.NameOfNumber(static_cast<uint16_t>(n)) != names[n])
                            ++wrong;
                    if (reader_.NameOfNumber(highest) != names.back()) ++wrong;
                }
            });
        }
    }
    EXPECT_EQ(wrong.load(), 0);
}

TEST_P(PersonFilesTest, FortyEightCharacterNamesRoundTrip) {
    const std::string allCodes = kFullName;
    const std::string endsInHalf = std::string(23, 'A') + "BC" + std::string(22, 'D') + "@";
    Write({{allCodes, 1}, {endsInHalf, 2}, {"O'NEILL J.", 3}});
    EXPECT_EQ(reader_.NameOfNumber(1), allCodes);
    EXPECT_EQ(reader_.NameOfNumber(2), endsInHalf);
    EXPECT_EQ(reader_.NameOfNumber(3), "O'NEILL J." + std::string(38, ' '));
    EXPECT_EQ(reader_.Find("ABCDEFGHIJKLMNOP", entry_), RecordOf(1));
}

TEST_P(PersonFilesTest, ReadEntry) {
    WriteRoster();
    const uint16_t record = RecordOf(5);
    PersonEntry entry;
    EXPECT_EQ(reader_.ReadEntry(record, entry), 5);
    EXPECT_EQ(Trim(entry.name), "SMITH CAROL");
    EXPECT_EQ(entry.name.size(), 48u);
    EXPECT_EQ(entry.number, 5);
    Record32 raw;
    reader_.ReadIndex(record, raw);
    EXPECT_EQ(reader_.rawRecord(), raw);

    // Record 0 is the header: it is read, but it is no person.
    entry = {"SENTINEL", 99};
    EXPECT_EQ(reader_.ReadEntry(0, entry), 0);
    EXPECT_EQ(entry.name, "SENTINEL");
    EXPECT_EQ(entry.number, 99);
    EXPECT_EQ(person_index_header::FirstRunCount::Get(reader_.rawRecord()), 7);
    EXPECT_EQ(person_index_header::SecondRunCount::Get(reader_.rawRecord()), 1);

    EXPECT_THROW(reader_.ReadEntry(9, entry), IoError);  // past the last record
}

TEST_P(PersonFilesTest, HorseLists) {
    const auto owner = GetParam().owner;
    std::vector<HorseDescription> horses(4);
    horses[0].name = "LATE";
    horses[0].number = 12;
    horses[0].*owner = 3;
    horses[1].name = "EARLY";
    horses[1].number = 5;
    horses[1].*owner = 3;
    horses[2].name = "OTHER";
    horses[2].number = 8;
    horses[2].*owner = 1;  // person 1's list is given, so this horse is not in it
    horses[3].name = "NOBODY";
    horses[3].number = 9;
    Write({{"GIVEN", 1, false, std::vector<uint32_t>{30, 10, 20}},
           {"DERIVED", 3},
           {"EMPTY", 4},
           {"LAST", 6, false, std::vector<uint32_t>{77}}},
          horses);
    EXPECT_EQ(HorseList(reader_, 1), (std::vector<uint32_t>{30, 10, 20}));
    EXPECT_EQ(HorseList(reader_, 3), (std::vector<uint32_t>{5, 12}));
    EXPECT_TRUE(HorseList(reader_, 4).empty());
    EXPECT_TRUE(HorseList(reader_, 2).empty());  // no person: record 0 counts no horses
    EXPECT_EQ(HorseList(reader_, 6), (std::vector<uint32_t>{77}));

    // A negative count has no horses.
    const uint32_t first = reader_.ReadListMap(1);
    reader_.Close();
    dbwriter::PatchRecord<4>(Path(GetParam().listFile), first,
                             [](HorseListRecord& count) { horse_list::Value::Put(count, -5); });
    reader_.Open(folder_.path(), true);
    EXPECT_EQ(reader_.ReadList(static_cast<uint16_t>(first)), -5);
    EXPECT_TRUE(HorseList(reader_, 1).empty());

    // A count beyond the end of the file ends at the file's end with an error.
    const uint32_t last = reader_.ReadListMap(6);
    reader_.Close();
    dbwriter::PatchRecord<4>(Path(GetParam().listFile), last,
                             [](HorseListRecord& count) { horse_list::Value::Put(count, 100); });
    reader_.Open(folder_.path(), true);
    try {
        HorseList(reader_, 6);
        FAIL() << "read past the end of the list file";
    } catch (const IoError& e) {
        EXPECT_EQ(e.file(), Path(GetParam().listFile));
        EXPECT_EQ(e.record(), last + 2);
    }
}

TEST_P(PersonFilesTest, ListsEndAtRecord65535AndNeverWrap) {
    Write({{"ONE", 1}, {"TWO", 2}, {"THREE", 3}});
    reader_.Close();
    // Lists at the top of the 16-bit record space, in a file of all the
    // records it can address: running on past it fails, and records 0 and 1
    // hold values, so wrapping would show.
    std::vector<HorseListRecord> lists(65536);
    auto put = [&lists](uint32_t record, int32_t value) {
        horse_list::Value::Put(lists[record], value);
    };
    put(0, 7);
    put(1, 8);
    put(65533, 5);  // claims five horses, two records are left
    put(65534, 111);
    put(65535, 222);
    dbwriter::WriteRecords(Path(GetParam().listFile), lists);
    std::vector<HorseListRecord> listMap(4);
    horse_list_map::FirstRecord::Put(listMap[1], 0x0001FFFD);  // only the low 16 bits count: 65533
    horse_list_map::FirstRecord::Put(listMap[2], 65535);
    horse_list_map::FirstRecord::Put(listMap[3], 65534);
    dbwriter::WriteRecords(Path(GetParam().listMapFile), listMap);
    reader_.Open(folder_.path(), true);

    EXPECT_EQ(HorseList(reader_, 1), (std::vector<uint32_t>{111, 222}));
    EXPECT_TRUE(HorseList(reader_, 2).empty());  // count 222 at the last record
    EXPECT_EQ(HorseList(reader_, 3), (std::vector<uint32_t>{222}));
}

TEST_P(PersonFilesTest, TheLargestListFileIsWalkedToItsLastRecord) {
    std::vector<uint32_t> many(65534);
    for (uint32_t i = 0; i < many.size(); ++i)
        many[i] = i + 1;
    Write({{"BUSY", 1, false, many}});
    const std::vector<uint32_t> walked = HorseList(reader_, 1);
    EXPECT_EQ(walked, many);
    EXPECT_EQ(reader_.ReadList(65535), 65534);
}

TEST_P(PersonFilesTest, WithoutHorseListsOnlyIndexAndMapAreNeeded) {
    WriteRoster();
    reader_.Close();
    std::filesystem::remove(Path(GetParam().listFile));
    std::filesystem::remove(Path(GetParam().listMapFile));
    reader_.Open(folder_.path(), false);
    EXPECT_TRUE(reader_.isOpen());
    EXPECT_FALSE(reader_.hasHorseLists());
    EXPECT_EQ(reader_.Find("ADAMS", entry_), RecordOf(1));
    EXPECT_THROW(HorseList(reader_, 1), IoError);

    // Asking for the lists fails on the list file, after the names are open.
    try {
        reader_.Open(folder_.path(), true);
        FAIL() << "opened without a list file";
    } catch (const IoError& e) {
        EXPECT_EQ(e.file(), Path(GetParam().listFile));
        EXPECT_EQ(e.osMessage(), testing::FileNotFoundMessage());
    }
    EXPECT_TRUE(reader_.isOpen());
    EXPECT_FALSE(reader_.hasHorseLists());
    EXPECT_EQ(Trim(reader_.NameOfNumber(1)), "ADAMS JOHN");

    dbwriter::WriteFile(Path(GetParam().listFile), {0, 0, 0, 0});
    try {
        reader_.Open(folder_.path(), true);
        FAIL() << "opened without a list map";
    } catch (const IoError& e) {
        EXPECT_EQ(e.file(), Path(GetParam().listMapFile));
    }
    EXPECT_FALSE(reader_.hasHorseLists());
}

TEST_P(PersonFilesTest, MissingFilesAreNamed) {
    try {
        reader_.Open(folder_.path(), false);
        FAIL() << "opened a folder without person files";
    } catch (const IoError& e) {
        EXPECT_EQ(e.file(), Path(GetParam().indexFile));
        EXPECT_EQ(e.osMessage(), testing::FileNotFoundMessage());
        EXPECT_FALSE(e.record().has_value());
    }
    EXPECT_FALSE(reader_.isOpen());

    WriteRoster();
    reader_.Close();
    std::filesystem::remove(Path(GetParam().mapFile));
    try {
        reader_.Open(folder_.path(), false);
        FAIL() << "opened without a person map";
    } catch (const IoError& e) {
        EXPECT_EQ(e.file(), Path(GetParam().mapFile));
    }
    EXPECT_FALSE(reader_.isOpen());
    Record32 raw;
    EXPECT_THROW(reader_.ReadIndex(1, raw), IoError);  // the index was closed again
}

TEST_P(PersonFilesTest, AFolderPathOfAnyLengthIsKeptWhole) {
    // A path longer than a short string's 127 characters, and a decoy where
    // the path cut to them would lead.
    const std::string folder = folder_.LongPath(200);
    DatabaseDescription real;
    real.*(GetParam().people) = {{"REAL ONE", 1}};
    dbwriter::WritePersonFiles(folder, real);
    DatabaseDescription decoy;
    decoy.*(GetParam().people) = {{"DECOY", 1}};
    dbwriter::WritePersonFiles(folder.substr(0, 127), decoy);
    reader_.Open(folder, true);
    EXPECT_EQ(reader_.path(), folder);
    EXPECT_EQ(reader_.Find("REAL", entry_), 1);
    EXPECT_EQ(reader_.Find("DECOY", entry_), 0);
}

TEST_P(PersonFilesTest, CountsAndSizesPastWhatTheFormatAddressesAreDamage) {
    struct Case {
        const char* what;
        std::function<void(const Kind& kind, const std::string& folder)> damage;
        const char* Kind::*file;  // the damaged one; none when it opens
    };
    auto counts = [](uint16_t n1, uint16_t n2) {
        return [=](const Kind& kind, const std::string& folder) {
            dbwriter::PatchRecord<32>(folder + kind.indexFile, 0, [&](Record32& header) {
                person_index_header::FirstRunCount::Put(header, n1);
                person_index_header::SecondRunCount::Put(header, n2);
            });
        };
    };
    auto length = [](const char* Kind::*file, uint64_t bytes) {
        return [=](const Kind& kind, const std::string& folder) {
            std::filesystem::resize_file(folder + kind.*file, bytes);
        };
    };
    const Case cases[] = {
        {"runs to record 65535", counts(65000, 535), nullptr},
        {"runs past it", counts(65000, 536), &Kind::indexFile},
        {"an index of 65536 records", length(&Kind::indexFile, 32 * 65536), nullptr},
        {"an index longer than that", length(&Kind::indexFile, 32 * 65537), &Kind::indexFile},
        {"a person map longer than 65536 records", length(&Kind::mapFile, 2 * 65536 + 1),
         &Kind::mapFile},
        {"a list file of 65536 records", length(&Kind::listFile, 4 * 65536), nullptr},
        {"a list file longer than that, sparse and 4 GB",
         length(&Kind::listFile, uint64_t{1} << 32), &Kind::listFile},
        {"a list map longer than 65536 records", length(&Kind::listMapFile, 4 * 65537),
         &Kind::listMapFile},
    };
    for (const Case& c : cases) {
        WriteRoster();
        reader_.Close();
        c.damage(GetParam(), folder_.path());
        try {
            reader_.Open(folder_.path(), true);
            EXPECT_EQ(c.file, nullptr) << c.what;
        } catch (const IoError& e) {
            ASSERT_NE(c.file, nullptr) << c.what << ": " << e.what();
            EXPECT_EQ(e.file(), Path(GetParam().*c.file)) << c.what;
            EXPECT_NE(e.osMessage().find("damaged file"), std::string::npos) << c.what;
        }
        reader_.Close();
    }
}

TEST_P(PersonFilesTest, OpenCloseLifecycle) {
    reader_.Close();  // nothing open: nothing happens
    EXPECT_FALSE(reader_.isOpen());
    EXPECT_THROW(reader_.NameOfNumber(1), IoError);

    WriteRoster();
    testing::TempFolder other;
    DatabaseDescription db;
    db.*(GetParam().people) = {{"YOUNG ZOE", 1}};
    dbwriter::WritePersonFiles(other.path(), db);
    reader_.Open(other.path(), false);  // reopening closes the first set
    EXPECT_EQ(reader_.n1(), 1);
    EXPECT_FALSE(reader_.hasHorseLists());
    EXPECT_EQ(reader_.Find("ADAMS", entry_), 0);
    EXPECT_EQ(reader_.Find("YOUNG", entry_), 1);
    reader_.Close();
    EXPECT_FALSE(reader_.isOpen());
    EXPECT_THROW(reader_.ReadMap(1), IoError);
}

// Jockeys and trainers of the same numbers live in their own files.
TEST(PersonReaders, JockeysAndTrainersReadTheirOwnFiles) {
    testing::TempFolder folder;
    DatabaseDescription db;
    db.jockeys = {{"RIDER RAY", 1}};
    db.trainers = {{"BARNES BOB", 1}};
    db.horses = {{"MOUNT", 10, 0, 1}, {"STABLED", 11, 1, 0}};
    dbwriter::WritePersonFiles(folder.path(), db);

    Jockeys jockeys;
    Trainers trainers;
    jockeys.OpenJockeyFiles(folder.path(), true);
    trainers.OpenTrainerFiles(folder.path(), true);
    EXPECT_EQ(Trim(jockeys.JockeyNameOfNumber(1)), "RIDER RAY");
    EXPECT_EQ(Trim(trainers.TrainerNameOfNumber(1)), "BARNES BOB");
    PersonEntry entry;
    EXPECT_EQ(jockeys.FindJockey("RIDER", entry), 1);
    EXPECT_EQ(trainers.FindTrainer("RIDER", entry), 0);
    EXPECT_EQ(HorseList(jockeys, 1), (std::vector<uint32_t>{10}));
    EXPECT_EQ(HorseList(trainers, 1), (std::vector<uint32_t>{11}));
    jockeys.CloseJockeyFiles();
    trainers.CloseTrainerFiles();
    EXPECT_FALSE(jockeys.isOpen());
    EXPECT_FALSE(trainers.isOpen());
}

TEST(PersonFieldsTest, EachFieldReadsItsOwnBytes) {
    testing::ExpectFieldsRead<32>({
        {"first run count, low byte first",
         0,
         {0x10, 0x27},
         person_index_header::FirstRunCount::Get<32>,
         10000},
        {"second run count, low byte first",
         2,
         {0xFF, 0xFF},
         person_index_header::SecondRunCount::Get<32>,
         65535},
        // DOE: codes 8, 19, 9, then spaces up to the 48th character.
        {"packed name, bytes 0-29",
         0,
         {0x44, 0xD2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
          0,    0,    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         [](const Record32& r) { return int64_t{PersonName(r) == "DOE" + std::string(45, ' ')}; },
         1},
        {"the name's 48th character, the last 5 bits of byte 29",
         29,
         {0x1F},
         [](const Record32& r) { return int64_t{PersonName(r)[47]}; },
         0x7F},
        {"person number, low byte first", 30, {0x34, 0x92}, PersonNumberField, 0x9234},
    });
    testing::ExpectFieldsRead<2>({
        {"person map, low byte first", 0, {0x34, 0x12}, person_map::IndexRecord::Get<2>, 0x1234},
    });
    testing::ExpectFieldsRead<4>({
        {"list map, low byte first",
         0,
         {0xFD, 0xFF, 0x01, 0},
         horse_list_map::FirstRecord::Get<4>,
         0x1FFFD},
        {"list count, signed", 0, {0xFB, 0xFF, 0xFF, 0xFF}, horse_list::Value::Get<4>, -5},
    });
}

}  // namespace
}  // namespace racelens
