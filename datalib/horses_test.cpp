/*
 * Runs the horse reader against small databases written to a temporary folder. A test describes
 * its horses, the writer lays out index and map, and the reader opens them and answers lookups.
 * For damaged or unusual files a test closes the reader, changes a file and opens it again, since
 * the run counts are taken from the header at open. A second, plainly written search serves as the
 * measure for the fast one. The last test needs no files and reads single fields from given bytes.
 */
#include "horses.h"

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "database_files.h"
#include "field_cases.h"
#include "io_error.h"
#include "system_messages.h"
#include "temp_folder.h"
#include "utilities.h"
#include "writer.h"

namespace racelens {
namespace {

using dbwriter::DatabaseDescription;
using dbwriter::HorseDescription;

// Strips the padding. In a blank name nothing but spaces is found, and npos + 1 wraps to 0, so the
// result is empty.
std::string NameOf(const Record32& record) {
    const std::string name = HorseName(record);
    return name.substr(0, name.find_last_not_of(' ') + 1);
}

class HorseFilesTest : public ::testing::Test {
  protected:
    // May be called again while a pair is open, because OpenHorseFiles closes the old pair first.
    // The list may be in any order: the records are written sorted by name.
    void Write(const std::vector<HorseDescription>& horses) {
        DatabaseDescription db;
        db.horses = horses;
        dbwriter::WriteHorseFiles(folder_.path(), db);
        reader_.OpenHorseFiles(folder_.path());
    }
    // Five horses in the first run, records 1 to 5 in name order.
    void WriteFive() {
        Write({{"ECHO", 5}, {"ALPHA BRAVO", 1}, {"GOLF", 7}, {"CHARLIE", 3}, {"INDIA", 9}});
    }
    int32_t Find(const std::string& name) { return reader_.FindHorse(name, found_); }
    std::string IndexPath() const { return folder_.path() + kHorseIndexFile; }

    testing::TempFolder folder_;
    Horses reader_;
    Record32 found_{};  // what the last lookup read
};

TEST_F(HorseFilesTest, OpenReadsTheRunCounts) {
    Write({{"ONE", 1}, {"TWO", 2}, {"THREE", 3, 0, 0, 0, std::nullopt, true}});
    EXPECT_TRUE(reader_.isOpen());
    EXPECT_EQ(reader_.n1(), 2);
    EXPECT_EQ(reader_.n2(), 1);
    EXPECT_EQ(reader_.indexRecords(), 4);  // the header and three horses
    EXPECT_EQ(reader_.mapRecords(), 4);    // record 0 and horses 1 to 3
}

TEST_F(HorseFilesTest, FullNamesAndLeadingPartsFindTheHorse) {
    WriteFive();
    // Trailing spaces match because a packed name is filled up with spaces; small letters match
    // because the search raises the wanted name to capitals first.
    for (const char* name : {"ALPHA", "ALPHA B", "ALPHA BRAVO", "ALPHA BRAVO ", "alpha bravo",
                             "Alpha Br", "ALPHA BRAVO             "}) {
        EXPECT_EQ(Find(name), 1) << name;
        EXPECT_EQ(NameOf(found_), "ALPHA BRAVO") << name;
    }
    EXPECT_EQ(Find("INDIA"), 5);
    EXPECT_EQ(HorseNumberField(found_), 9u);
}

TEST_F(HorseFilesTest, MissesGiveTheNearestPlaceInTheFirstRun) {
    WriteFive();
    struct Case {
        const char* name;
        int32_t result;
    };
    // With five records the probes fall to 4 and then move by 2, 1 and 0. For F: GOLF at 4 is
    // above, so 2; CHARLIE is below, so 3; ECHO is below but the move is 0, so -3. D ends at ECHO
    // too, from the other side: the number does not tell on which side of the place a name
    // belongs.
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

TEST_F(HorseFilesTest, TheFillingOfPlacesOutsideTheRunsIsNoHorse) {
    // Outside a run a place reads as all spaces below it and as characters
    // 127 above it; a name of them is found nowhere, with or without a
    // second run, and the real names keep their answers.
    const std::vector<HorseDescription> five = {
        {"ECHO", 5}, {"ALPHA BRAVO", 1}, {"GOLF", 7}, {"CHARLIE", 3}, {"INDIA", 9}};
    std::vector<HorseDescription> withSecond = five;
    withSecond.push_back({"DELTA", 11, 0, 0, 0, std::nullopt, true});
    struct Case {
        const char* what;
        std::string name;
    };
    const Case cases[] = {
        {"one space", " "},
        {"24 spaces", std::string(24, ' ')},
        {"five characters 127", std::string(5, '\x7F')},
        {"24 characters 127", std::string(24, '\x7F')},
    };
    // In the second pass place 4 lies before the run and is filled with spaces, so one space would
    // be found there if an equal filling counted as a match. Characters 127 would match at the
    // very first probe, 262144.
    for (const auto& horses : {five, withSecond}) {
        Write(horses);
        for (const Case& c : cases)
            EXPECT_LE(Find(c.name), 0) << c.what << ", second run: " << reader_.n2();
        EXPECT_EQ(Find("ALPHA BRAVO"), 1);
        EXPECT_EQ(Find("INDIA"), 5);
        EXPECT_EQ(Find("ZZ"), -5);
    }
    Write(withSecond);
    EXPECT_EQ(Find("DELTA"), 6);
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
    // The first match ends the search, although SAMA to SAMC stand before it. A caller that wants
    // the first of several equal beginnings has to walk back from the answer.
    EXPECT_EQ(NameOf(found_), "SAMD");
}

TEST_F(HorseFilesTest, ANameOnlyInTheSecondRunIsFoundThere) {
    Write({{"ALPHA", 1},
           {"CHARLIE", 2},
           {"BRAVO", 3, 0, 0, 0, std::nullopt, true},
           {"ZULU", 4, 0, 0, 0, std::nullopt, true}});
    EXPECT_EQ(Find("BRAVO"), 3);
    EXPECT_EQ(Find("ZULU"), 4);
    EXPECT_EQ(NameOf(found_), "ZULU");
    // A miss keeps the nearest place of the first run.
    EXPECT_EQ(Find("BETA"), -1);
}

TEST_F(HorseFilesTest, AnEmptyFirstRunWalksDownToOne) {
    Write({{"BRAVO", 3, 0, 0, 0, std::nullopt, true}});
    EXPECT_EQ(reader_.n1(), 0);
    EXPECT_EQ(Find("BRAVO"), 1);
    // With no first run each probed place counts as above, so the first pass ends at -1. The
    // answer can thus name a place that holds no horse of the first run.
    EXPECT_EQ(Find("ALPHA"), -1);
}

TEST_F(HorseFilesTest, WithNoSecondRunRecordsAfterTheFirstAreNotRead) {
    Write({{"ALPHA", 1}, {"BRAVO", 2, 0, 0, 0, std::nullopt, true}});
    // Say the second run is empty although its record is still in the file.
    reader_.CloseHorseFiles();
    // BRAVO stays in the file as record 2. The second pass then runs from 2 to 1, which holds no
    // place, so record 2 is filled instead of read.
    dbwriter::PatchRecord<32>(IndexPath(), 0, [](Record32& header) {
        horse_index_header::SecondRunCount::Put(header, 0);
    });
    reader_.OpenHorseFiles(folder_.path());
    EXPECT_EQ(reader_.n2(), 0);
    EXPECT_EQ(Find("BRAVO"), -1);
}

// The search as its steps read, one unpacked key string a probe: what the
// reader must answer, probe for probe, whatever the name and the records.
int32_t FindByTheSteps(const Horses& horses, const std::string& name, Record32& out) {
    const std::string wanted = UpperText(name);
    int32_t result = 0;
    for (int pass = 0; pass < 2; ++pass) {
        // Starting as found in the second pass keeps its misses from overwriting the place where
        // the first pass ended.
        bool found = pass == 1;
        const int64_t lo = pass == 0 ? 1 : int64_t{horses.n1()} + 1;
        const int64_t hi = pass == 0 ? int64_t{horses.n1()} : int64_t{horses.n1()} + horses.n2();
        int32_t probe = 0x40000;
        int32_t step = 0x40000;
        do {
            const bool inRun = probe >= lo && probe <= hi;
            if (inRun) {
                horses.ReadHorseRecord(probe, out);
            } else {
                // Only the name bytes are filled; the rest of out keeps what the last read left
                // there, and the comparison with FindHorse covers those bytes too.
                horse_record::PackedName::Fill(out, probe < lo ? 0x00 : 0xFF);
            }
            std::string key = HorsePackedName(out);
            UnpackName(key, 255, 24);
            // Cutting the key to the wanted length makes a leading part match. A wanted name
            // longer than 24 leaves the key whole, and a proper prefix orders first, so the two
            // are never equal.
            if (wanted.size() < key.size()) key.resize(wanted.size());
            // Halved before the move: the first move is 131072, the last is 0. That makes at most
            // 19 probes a pass, and 262144 + 131072 + ... + 1 = 524287 is the highest place
            // reached.
            step /= 2;
            // std::string compares its characters as unsigned, so '\x80' and '\xFF' order above
            // the letters; CompareKey casts to unsigned char to agree with this.
            int order = key.compare(wanted);
            // Outside the run the filling stands for a place below or above
            // every name, never for a horse.
            if (order == 0 && !inRun) order = probe < lo ? -1 : 1;
            if (order < 0) probe += step;
            if (order > 0) probe -= step;
            if (!found) result = -probe;
            if (order == 0) {
                result = probe;
                found = true;
                break;
            }
        } while (step > 0);
        if (pass == 0 && found) break;
    }
    return result;
}

TEST_F(HorseFilesTest, SearchesAnswerAsTheStepsDo) {
    // Names that share long beginnings, so that keys differ late, at the
    // 13th character (which straddles two 64-bit words of the packed name)
    // and at the 24th; plus a second run.
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 16;
    };
    const std::string alphabet = " '-.@ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::vector<HorseDescription> horses;
    std::vector<std::string> names;
    for (uint32_t n = 1; n <= 700; ++n) {
        // Beginnings of 14, 13 and 1 characters; the length drawn next adds at most what is
        // missing to 24. Names may repeat, which does no harm, as both searches must take the same
        // probes.
        std::string name = n % 3 == 0 ? "SAME OLD STORY" : n % 3 == 1 ? "SAME OLD STOR" : "A";
        const size_t length = name.size() + next() % (25 - name.size());
        while (name.size() < length)
            name += alphabet[1 + next() % (alphabet.size() - 1)];
        horses.push_back({name, n, 0, 0, 0, std::nullopt, n % 10 == 0});
        names.push_back(name);
    }
    Write(horses);
    // A few records whose name bytes are anything at all: codes 31 among them.
    reader_.CloseHorseFiles();
    // Every tenth horse is in the second run, so the runs hold 630 and 70 records and two of each
    // are changed. These names may no longer stand in order and can lead a search astray, but both
    // searches must go astray alike. Byte 15 holds no character and must not count.
    for (uint32_t r : {5u, 300u, 640u, 699u}) {
        horse_record::PackedName::Value bytes;
        for (uint8_t& b : bytes)
            b = static_cast<uint8_t>(next());
        dbwriter::PatchRecord<32>(
            IndexPath(), r, [&](Record32& horse) { horse_record::PackedName::Put(horse, bytes); });
    }
    reader_.OpenHorseFiles(folder_.path());

    std::vector<std::string> queries;
    for (size_t i = 0; i < names.size(); i += 7) {
        const std::string& name = names[i];
        for (size_t length = 1; length <= name.size(); ++length) {
            std::string query = name.substr(0, length);
            queries.push_back(query);
            // Neighbours of the last character, and characters without a code.
            for (const char c : {'@', 'A', 'B', 'Z', ' ', '0', '[', 'a', '\x7F', '\x80', '\xFF'}) {
                // A character without a code, such as '0', makes the packed form unusable and
                // sends the query through CompareKey; 'A' or '@' stays with the 64-bit comparison.
                query.back() = c;
                queries.push_back(query);
            }
        }
        queries.push_back(name + std::string(24 - name.size(), ' '));
        // One character more than a name can hold: the query no longer packs, and it must miss
        // even where its first 24 characters equal a key.
        queries.push_back(name + std::string(25 - name.size(), ' '));
        queries.push_back(name + std::string(30 - name.size(), 'Z'));
    }
    queries.push_back(std::string(24, '\x7F'));
    queries.push_back(std::string(5, '\x7F'));
    queries.push_back(std::string(24, ' '));

    for (const std::string& query : queries) {
        Record32 expected;
        Record32 got;
        // Both buffers start out alike, since bytes 16-31 stay unwritten when no probe lands in a
        // run. After a miss out holds what the last probes left, so equal buffers show more than
        // equal answers do.
        expected.fill(0x5A);
        got.fill(0x5A);
        const int32_t wanted = FindByTheSteps(reader_, query, expected);
        ASSERT_EQ(reader_.FindHorse(query, got), wanted) << "\"" << query << "\"";
        ASSERT_EQ(got, expected) << "\"" << query << "\"";
    }
}

TEST_F(HorseFilesTest, HorseOfNumber) {
    // Trainer 12, jockey 34 and the byte 0x85: its low seven bits are 5, for 1985, and its top bit
    // is the sex mark.
    Write({{"ALPHA", 1, 12, 34, 0x85}, {"BRAVO", 4}});
    const std::string packed = reader_.HorseOfNumber(1, found_);
    ASSERT_EQ(packed.size(), 16u);
    EXPECT_EQ(NameOf(found_), "ALPHA");
    EXPECT_EQ(packed, HorsePackedName(found_));
    EXPECT_EQ(HorseTrainerNumber(found_), 12);
    EXPECT_EQ(HorseJockeyNumber(found_), 34);
    EXPECT_EQ(HorseFoalingYear(found_), 1985);
    EXPECT_TRUE(HorseSexMark(found_));
    EXPECT_EQ(LastRaceKey(found_), kNoRace);

    // Numbers 2 and 3 have no horse (map value 0); a negative value counts as none too.
    EXPECT_EQ(reader_.HorseOfNumber(2, found_), "");
    reader_.CloseHorseFiles();
    dbwriter::PatchRecord<4>(folder_.path() + kHorseMapFile, 3,
                             [](HorseMapRecord& entry) { horse_map::IndexRecord::Put(entry, -1); });
    reader_.OpenHorseFiles(folder_.path());
    found_.fill(0xAB);
    const Record32 before = found_;
    EXPECT_EQ(reader_.HorseOfNumber(3, found_), "");
    // The number is refused before the map is read; record 524288 lies far past the end of this
    // map of five records.
    EXPECT_EQ(reader_.HorseOfNumber(0x80000, found_), "");  // not looked up at all
    EXPECT_EQ(found_, before);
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
    DatabaseDescription db;
    db.horses = {{"ZULU", 1}};
    dbwriter::WriteHorseFiles(other.path(), db);
    reader_.OpenHorseFiles(other.path());  // reopening closes the first pair
    EXPECT_EQ(reader_.n1(), 1);
    EXPECT_EQ(Find("ZULU"), 1);
    reader_.CloseHorseFiles();
    EXPECT_FALSE(reader_.isOpen());
}

TEST_F(HorseFilesTest, CountsAndSizesPastWhatTheFormatAddressesAreDamage) {
    struct Case {
        const char* what;
        std::function<void(const std::string& folder)> damage;
        const char* file;  // the damaged one; none when it opens
    };
    auto counts = [](int32_t n1, int32_t n2) {
        // Captured by value: the returned function runs after counts has returned, when the
        // parameters n1 and n2 are gone.
        return [=](const std::string& folder) {
            dbwriter::PatchRecord<32>(folder + kHorseIndexFile, 0, [&](Record32& header) {
                horse_index_header::FirstRunCount::Put(header, n1);
                horse_index_header::SecondRunCount::Put(header, n2);
            });
        };
    };
    auto length = [](const char* file, uint64_t bytes) {
        return
            [=](const std::string& folder) { std::filesystem::resize_file(folder + file, bytes); };
    };
    // 524280 + 7 = 524287 is the last place the search reaches, so it opens although the file
    // holds six records: counts are held against the format, not the file's length. 524287 and -2
    // add up to 524285, which is in range, so the sign needs its own check.
    const Case cases[] = {
        {"runs to the last record the search reaches", counts(524280, 7), nullptr},
        {"a first run past it", counts(524288, 0), kHorseIndexFile},
        {"both runs together past it", counts(524280, 8), kHorseIndexFile},
        {"a negative first run", counts(-5, 3), kHorseIndexFile},
        {"a negative second run", counts(3, -1), kHorseIndexFile},
        {"a negative second run after a full first run", counts(524287, -2), kHorseIndexFile},
        {"an index of all the records the search reaches", length(kHorseIndexFile, 32 * 0x80000),
         nullptr},
        {"an index longer than that", length(kHorseIndexFile, 32 * 0x80000 + 32), kHorseIndexFile},
        {"a map of every horse number", length(kHorseMapFile, 4 * 0x80000), nullptr},
        {"a map longer than that, sparse and 4 GB", length(kHorseMapFile, uint64_t{1} << 32),
         kHorseMapFile},
    };
    for (const Case& c : cases) {
        WriteFive();
        reader_.CloseHorseFiles();
        c.damage(folder_.path());
        try {
            reader_.OpenHorseFiles(folder_.path());
            EXPECT_EQ(c.file, nullptr) << c.what;
        } catch (const IoError& e) {
            // Ends the test when a case should have opened, since the next line would otherwise
            // add a null pointer to a string.
            ASSERT_NE(c.file, nullptr) << c.what << ": " << e.what();
            EXPECT_EQ(e.file(), folder_.path() + c.file) << c.what;
            EXPECT_NE(e.osMessage().find("damaged file"), std::string::npos) << c.what;
        }
        EXPECT_EQ(reader_.isOpen(), c.file == nullptr) << c.what;
    }
}

TEST_F(HorseFilesTest, FailuresCarryTheFileAndTheSystemsMessage) {
    Horses reader;
    try {
        reader.OpenHorseFiles(folder_.path());
        FAIL() << "opened a folder without horse files";
    } catch (const IoError& e) {
        // The index is opened before the map, so it is the file named when both are missing.
        EXPECT_EQ(e.file(), IndexPath());
        EXPECT_EQ(e.osMessage(), testing::FileNotFoundMessage());
        EXPECT_FALSE(e.record().has_value());
    }
    EXPECT_FALSE(reader.isOpen());

    // An index whose header claims more horses than it holds fails on the
    // first probe that lands past the end.
    WriteFive();
    reader_.CloseHorseFiles();
    dbwriter::PatchRecord<32>(IndexPath(), 0, [](Record32& header) {
        // 100 is within the format, so the open succeeds. The file ends at record 5; places above
        // 100 are filled without a read, and 64 is the first probe inside the claimed run.
        horse_index_header::FirstRunCount::Put(header, 100);
    });
    reader_.OpenHorseFiles(folder_.path());
    try {
        Find("ZZZ");
        FAIL() << "read past the end of HORSE.IDX";
    } catch (const IoError& e) {
        EXPECT_EQ(e.file(), IndexPath());
        EXPECT_EQ(e.record(), 64);
    }
}

TEST_F(HorseFilesTest, AFolderPathOfAnyLengthIsKeptWhole) {
    // A path longer than a short string's 127 characters, and a decoy where
    // the path cut to them would lead.
    const std::string folder = folder_.LongPath(200);
    DatabaseDescription real;
    real.horses = {{"REAL ONE", 1}};
    dbwriter::WriteHorseFiles(folder, real);
    DatabaseDescription decoy;
    decoy.horses = {{"DECOY", 1}};
    // The reader puts the file names straight after its path, so a path cut to 127 characters
    // would lead to this pair and find DECOY.
    dbwriter::WriteHorseFiles(folder.substr(0, 127), decoy);
    reader_.OpenHorseFiles(folder);
    EXPECT_EQ(reader_.path(), folder);
    EXPECT_EQ(Find("REAL ONE"), 1);
    EXPECT_LT(Find("DECOY"), 1);
}

TEST(HorseFieldsTest, EachFieldReadsItsOwnBytes) {
    // A row gives the offset, the bytes there, the getter and the value it must return.
    // Neighbouring bits are set on purpose: trainer bytes 0x34 0x92 make 0x9234, and without bit
    // 15 that is 0x1234.
    testing::ExpectFieldsRead<32>({
        {"first run count, low byte first, signed",
         0,
         {0xFE, 0xFF, 0xFF, 0xFF},
         horse_index_header::FirstRunCount::Get<32>,
         -2},
        {"second run count, low byte first",
         4,
         {0x10, 0x27, 0, 0},
         horse_index_header::SecondRunCount::Get<32>,
         10000},
        // ALPHA: codes 5, 16, 20, 12, 5, then spaces.
        {"packed name, bytes 0-15",
         0,
         {0x2C, 0x28, 0xC2, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         [](const Record32& r) { return int64_t{HorseName(r, 6) == "ALPHA "}; },
         1},
        {"the name's 24th character, the last of byte 14",
         14,
         {0x1F},
         [](const Record32& r) { return int64_t{HorseName(r)[23]}; },
         0x7F},
        {"horse number, all 32 bits", 16, {0x45, 0x23, 0xF1, 0xFF}, HorseNumberField, 0xFFF12345},
        {"last race key, high byte first", 20, {0x42, 0x24, 0x04, 0x21}, LastRaceKey, 0x42240421},
        {"trainer number, bits 0-14", 24, {0x34, 0x92}, HorseTrainerNumber, 0x1234},
        {"jockey number, bits 0-13", 26, {0x34, 0xD2}, HorseJockeyNumber, 0x1234},
        {"foaling year, 1980 and bits 0-6 of byte 31", 31, {0xA5}, HorseFoalingYear, 1980 + 0x25},
        {"age in 2030: 2030 - 1980 - 0x45",
         31,
         {0xC5},
         [](const Record32& r) { return int64_t{HorseAgeIn(r, 2030)}; },
         -19},
        {"age in 2030 as the past-performance view reads it, bits 0-5",
         31,
         {0xC5},
         [](const Record32& r) {
             // Byte 0xC5 has 0x45 in bits 0-6 but 5 in bits 0-5, so the same record gives -19 by
             // the full year field and 45 here.
             return int64_t{HorseAgeIn<horse_record::FoalingYearLowBits>(r, 2030)};
         },
         45},
        {"sex mark, bit 7 of byte 31", 31, {0x80}, HorseSexMark, 1},
        {"no sex mark with every other bit set", 31, {0x7F}, HorseSexMark, 0},
    });
    testing::ExpectFieldsRead<4>({
        {"map record, low byte first, signed",
         0,
         {0xFE, 0xFF, 0xFF, 0xFF},
         horse_map::IndexRecord::Get<4>,
         -2},
    });
}

}  // namespace
}  // namespace racelens
