#include "horses.h"

#include <cstring>

#include <gtest/gtest.h>

#include "byte_order.h"
#include "io_error.h"
#include "system_messages.h"
#include "temp_folder.h"
#include "utilities.h"
#include "writer.h"

namespace racelens {
namespace {

using dbwriter::DatabaseSpec;
using dbwriter::HorseSpec;

std::string NameOf(const Record32& record) {
    std::string name(reinterpret_cast<const char*>(record.data()), 16);
    UnpackName(name, 255, 24);
    return name.substr(0, name.find_last_not_of(' ') + 1);
}

class HorseFilesTest : public ::testing::Test {
  protected:
    void Write(const std::vector<HorseSpec>& horses) {
        DatabaseSpec db;
        db.horses = horses;
        dbwriter::WriteHorseFiles(folder_.path(), db);
        reader_.OpenHorseFiles(folder_.path());
    }
    // Five horses in the first run, records 1 to 5 in name order.
    void WriteFive() {
        Write({{"ECHO", 5}, {"ALPHA BRAVO", 1}, {"GOLF", 7}, {"CHARLIE", 3}, {"INDIA", 9}});
    }
    int32_t Find(const std::string& name) {
        return reader_.FindHorse(name, reader_.currentHorse());
    }

    testing::TempFolder folder_;
    Horses reader_;
};

TEST_F(HorseFilesTest, OpenReadsTheRunCounts) {
    Write({{"ONE", 1}, {"TWO", 2}, {"THREE", 3, 0, 0, 0, std::nullopt, true}});
    EXPECT_TRUE(reader_.isOpen());
    EXPECT_EQ(reader_.n1(), 2);
    EXPECT_EQ(reader_.n2(), 1);
}

TEST_F(HorseFilesTest, FullNamesAndLeadingPartsFindTheHorse) {
    WriteFive();
    for (const char* name : {"ALPHA", "ALPHA B", "ALPHA BRAVO", "ALPHA BRAVO ", "alpha bravo",
                             "Alpha Br", "ALPHA BRAVO             "}) {
        EXPECT_EQ(Find(name), 1) << name;
        EXPECT_EQ(NameOf(reader_.currentHorse()), "ALPHA BRAVO") << name;
    }
    EXPECT_EQ(Find("INDIA"), 5);
    EXPECT_EQ(HorseNumberField(reader_.currentHorse()), 9u);
}

TEST_F(HorseFilesTest, MissesGiveTheNearestPlaceInTheFirstRun) {
    WriteFive();
    struct Case {
        const char* name;
        int32_t result;
    };
    const Case cases[] = {
        {"B", -1},                                           // between ALPHA BRAVO and CHARLIE
        {"D", -3},                                           // between CHARLIE and ECHO
        {"F", -3},                                           // between ECHO and GOLF
        {"H", -5},      {"ZZ", -5},                          // after the last name
        {"0", -1},                                           // before the first name
        {" ALPHA", -1}, {"ALPHA BRAVO              X", -1},  // longer than 24 is never found
    };
    for (const Case& c : cases)
        EXPECT_EQ(Find(c.name), c.result) << c.name;
}

TEST_F(HorseFilesTest, WhichPrefixMatchIsFoundFollowsTheProbePath) {
    Write({{"SAMA", 1},
           {"SAMB", 2},
           {"SAMC", 3},
           {"SAMD", 4},
           {"SAME", 5},
           {"SAMF", 6},
           {"SAMG", 7}});
    // The probes come down from 262144 to 8, then 4 is the first inside the run.
    EXPECT_EQ(Find("SAM"), 4);
    EXPECT_EQ(NameOf(reader_.currentHorse()), "SAMD");
}

TEST_F(HorseFilesTest, ANameOnlyInTheSecondRunIsFoundThere) {
    Write({{"ALPHA", 1},
           {"CHARLIE", 2},
           {"BRAVO", 3, 0, 0, 0, std::nullopt, true},
           {"ZULU", 4, 0, 0, 0, std::nullopt, true}});
    EXPECT_EQ(Find("BRAVO"), 3);
    EXPECT_EQ(Find("ZULU"), 4);
    EXPECT_EQ(NameOf(reader_.currentHorse()), "ZULU");
    // A miss keeps the nearest place of the first run.
    EXPECT_EQ(Find("BETA"), -1);
}

TEST_F(HorseFilesTest, AnEmptyFirstRunWalksDownToOne) {
    Write({{"BRAVO", 3, 0, 0, 0, std::nullopt, true}});
    EXPECT_EQ(reader_.n1(), 0);
    EXPECT_EQ(Find("BRAVO"), 1);
    EXPECT_EQ(Find("ALPHA"), -1);
}

TEST_F(HorseFilesTest, WithNoSecondRunRecordsAfterTheFirstAreNotRead) {
    Write({{"ALPHA", 1}, {"BRAVO", 2, 0, 0, 0, std::nullopt, true}});
    // Say the second run is empty although its record is still in the file.
    reader_.CloseHorseFiles();
    dbwriter::PatchFile(folder_.path() + "HORSE.IDX", 4, {0, 0, 0, 0});
    reader_.OpenHorseFiles(folder_.path());
    EXPECT_EQ(reader_.n2(), 0);
    EXPECT_EQ(Find("BRAVO"), -1);
}

TEST_F(HorseFilesTest, HorseOfNumber) {
    Write({{"ALPHA", 1, 12, 34, 0x85}, {"BRAVO", 4}});
    const std::string packed = reader_.HorseOfNumber(1);
    ASSERT_EQ(packed.size(), 16u);
    EXPECT_EQ(NameOf(reader_.currentHorse()), "ALPHA");
    EXPECT_EQ(std::memcmp(packed.data(), reader_.currentHorse().data(), 16), 0);
    EXPECT_EQ(HorseTrainerNumber(reader_.currentHorse()), 12);
    EXPECT_EQ(HorseJockeyNumber(reader_.currentHorse()), 34);
    EXPECT_EQ(reader_.currentHorse()[31], 0x85);
    EXPECT_EQ(LastRaceKey(reader_.currentHorse()), kNoRace);

    // Numbers 2 and 3 have no horse (map value 0); a negative value counts as none too.
    EXPECT_EQ(reader_.HorseOfNumber(2), "");
    reader_.CloseHorseFiles();
    dbwriter::PatchFile(folder_.path() + "HORSE.MAP", 12, {0xFF, 0xFF, 0xFF, 0xFF});
    reader_.OpenHorseFiles(folder_.path());
    reader_.currentHorse().fill(0xAB);
    EXPECT_EQ(reader_.HorseOfNumber(3), "");
    EXPECT_EQ(reader_.HorseOfNumber(0x80000), "");  // not looked up at all
    EXPECT_EQ(reader_.currentHorse()[0], 0xAB);
    EXPECT_EQ(NameOf(Record32{}), "");
    EXPECT_EQ(reader_.ReadHorseMap(4), 2);
}

TEST_F(HorseFilesTest, OpenCloseLifecycle) {
    Horses fresh;
    fresh.CloseHorseFiles();  // nothing open: nothing happens
    EXPECT_FALSE(fresh.isOpen());
    Record32 record;
    EXPECT_THROW(fresh.ReadHorseRecord(1, record), IoError);

    WriteFive();
    testing::TempFolder other;
    DatabaseSpec db;
    db.horses = {{"ZULU", 1}};
    dbwriter::WriteHorseFiles(other.path(), db);
    reader_.OpenHorseFiles(other.path());  // reopening closes the first pair
    EXPECT_EQ(reader_.n1(), 1);
    EXPECT_EQ(Find("ZULU"), 1);
    reader_.CloseHorseFiles();
    EXPECT_FALSE(reader_.isOpen());
}

TEST_F(HorseFilesTest, FailuresCarryTheFileAndTheSystemsMessage) {
    Horses reader;
    try {
        reader.OpenHorseFiles(folder_.path());
        FAIL() << "opened a folder without horse files";
    } catch (const IoError& e) {
        EXPECT_EQ(e.file(), folder_.path() + "HORSE.IDX");
        EXPECT_EQ(e.osMessage(), testing::FileNotFoundMessage());
        EXPECT_FALSE(e.record().has_value());
    }
    EXPECT_FALSE(reader.isOpen());

    // An index whose header claims more horses than it holds fails on the
    // first probe that lands past the end.
    WriteFive();
    reader_.CloseHorseFiles();
    dbwriter::PatchFile(folder_.path() + "HORSE.IDX", 0, {100, 0, 0, 0});
    reader_.OpenHorseFiles(folder_.path());
    try {
        Find("ZZZ");
        FAIL() << "read past the end of HORSE.IDX";
    } catch (const IoError& e) {
        EXPECT_EQ(e.file(), folder_.path() + "HORSE.IDX");
        EXPECT_EQ(e.record(), 64);
    }
}

}  // namespace
}  // namespace racelens
