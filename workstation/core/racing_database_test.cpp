/*
 * Starts the racing database on small databases written to temporary folders and checks what
 * start-up returns, what it throws and how failures are worded. The fixture writes a description
 * with dbwriter; a test may then patch a record or remove a file before it calls StartDatabase. A
 * good start is judged by the open readers, the dates and the middle numbers of the indexes, a bad
 * one by the IoError and by the readers being closed again. The running-failure texts need no
 * files: their test builds IoError values by hand.
 */
#include "core/racing_database.h"

#include <filesystem>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include "core/folders.h"
#include "temp_folder.h"
#include "testing/test_database.h"
#include "writer.h"

namespace racelens::workstation {
namespace {

using testing::Day;

// Gives a test its own profile folder and a database that is not open yet. Members are built in
// the order they are declared, so profile must stay above folders, which is made from its path,
// and database above state, which refers into it.
class RacingDatabaseTest : public ::testing::Test {
  protected:
    RacingDatabaseTest() : folders(FoldersOfProfile(profile.path() + "user")) {}

    // Writes into the same folder at each call. The loops rely on this: files removed in one round
    // are back before the next start.
    void Write(const dbwriter::DatabaseDescription& db) {
        dbwriter::WriteDatabase(folders.data, db);
    }
    CurrentHorse Start() { return StartDatabase(database, folders.data, today); }

    racelens::testing::TempFolder profile;
    Folders folders;
    RacingDatabase database;
    const DatabaseDates& state = database.dates;
    const uint16_t today = Day(2020, 3, 20);
};

TEST_F(RacingDatabaseTest, StartUpReadsDatesTableAndCurrentHorse) {
    Write(testing::SmallDatabase());
    const CurrentHorse current = Start();
    EXPECT_TRUE(database.charts.isOpen());
    EXPECT_TRUE(database.horses.isOpen());
    EXPECT_TRUE(database.trainers.isOpen() && database.trainers.hasHorseLists());
    EXPECT_TRUE(database.jockeys.isOpen() && database.jockeys.hasHorseLists());

    EXPECT_EQ(state.today, today);
    EXPECT_EQ(state.todayDate, (CalendarDate{3, 20, 2020}));
    EXPECT_EQ(state.firstChartDay, Day(2020, 3, 2));
    EXPECT_EQ(DayToDate(state.firstChartDay), (CalendarDate{3, 2, 2020}));
    EXPECT_EQ(state.lastChartDay, Day(2020, 3, 16));
    EXPECT_EQ(DayToDate(state.lastChartDay), (CalendarDate{3, 16, 2020}));
    EXPECT_EQ(state.lastChartDayText, LongDateText(Day(2020, 3, 16)));

    // Record (3 + 0) / 2 + 1 = 2 of each index: the second name in order.
    EXPECT_EQ(current.horseNumber, 2u);   // BRASS LANTERN
    EXPECT_EQ(current.trainerNumber, 2);  // BELL MARGARET, of two
    EXPECT_EQ(current.jockeyNumber, 2);   // DUNN ELLEN
    EXPECT_EQ(current.name, "");

    database.Close();
    EXPECT_FALSE(database.isOpen());
}

// An empty index must give 0, where the middle formula alone would give (0 + 0) / 2 + 1 = 1, a
// record that does not exist. With one horse the formula holds: (1 + 0) / 2 + 1 = 1 in whole
// numbers.
TEST_F(RacingDatabaseTest, AnEmptyDatabaseOpensWithTheStartingDates) {
    struct Case {
        const char* what;
        dbwriter::DatabaseDescription db;
        uint32_t horseNumber;
    };
    dbwriter::DatabaseDescription oneHorse = testing::SmallDatabase();
    oneHorse.races.clear();
    oneHorse.horses.resize(1);
    const Case cases[] = {
        {"no races, a horse that never ran and its persons", oneHorse, 1},
        {"no races, no horses, no persons", {}, 0},
    };
    for (const Case& c : cases) {
        Write(c.db);
        const CurrentHorse current = Start();
        EXPECT_TRUE(database.charts.isOpen()) << c.what;
        EXPECT_TRUE(database.jockeys.hasHorseLists()) << c.what;
        EXPECT_EQ(state.firstChartDay, 0) << c.what;
        EXPECT_EQ(state.lastChartDay, 0) << c.what;
        EXPECT_EQ(current.horseNumber, c.horseNumber) << c.what;
        // Closed here because the next round writes the same files again and starts the same
        // object.
        database.Close();
    }
}

// lastChartDay must be the later of the two runs' last days. With a race of 18 March in the second
// run the answer is 18 March; with one of 1 March it stays 16 March. Taking the end of one fixed
// run would fail one of the two rounds.
TEST_F(RacingDatabaseTest, LastChartDayIsTheNewerEndOfTheTwoRuns) {
    for (const bool secondIsNewer : {true, false}) {
        dbwriter::DatabaseDescription db = testing::SmallDatabase();
        dbwriter::RaceDescription extra = db.races.back();
        extra.day = secondIsNewer ? Day(2020, 3, 18) : Day(2020, 3, 1);
        extra.secondRun = true;
        db.races.push_back(extra);
        Write(db);
        Start();
        EXPECT_EQ(state.lastChartDay, secondIsNewer ? Day(2020, 3, 18) : Day(2020, 3, 16));
        database.Close();
    }
}

// Record 2 is patched because it is the middle record that start-up reads in both indexes.
// Unmasked, 0x8002 would come out as 32770 and 0xC002 as 49154; both must come out as 2.
TEST_F(RacingDatabaseTest, PersonNumbersKeepOnlyTheirNumberBits) {
    Write(testing::SmallDatabase());
    // The number field of index record 2 with every high bit set.
    dbwriter::PatchRecord<32>(folders.data + kTrainerIndexFile, 2,
                              [](Record32& r) { person_record::Number::Put(r, 0x8002); });
    dbwriter::PatchRecord<32>(folders.data + kJockeyIndexFile, 2,
                              [](Record32& r) { person_record::Number::Put(r, 0xC002); });
    const CurrentHorse current = Start();
    EXPECT_EQ(current.trainerNumber, 2);
    EXPECT_EQ(current.jockeyNumber, 2);
}

// Takes one file per round away from a freshly written set, so the failure comes at different
// points of the start-up. However many readers were opened before it, none may stay open.
TEST_F(RacingDatabaseTest, AMissingFileFailsNamingItAndLeavesNothingOpen) {
    for (const char* file : testing::kDatabaseFiles) {
        Write(testing::SmallDatabase());
        std::filesystem::remove(folders.data + file);
        try {
            Start();
            ADD_FAILURE() << "started without " << file;
        } catch (const IoError& e) {
            EXPECT_EQ(e.file(), folders.data + file);
            EXPECT_FALSE(e.osMessage().empty());
            const std::string text = DatabaseFailureText(e, folders.data);
            EXPECT_NE(text.find(folders.data + file), std::string::npos) << text;
            EXPECT_NE(text.find(e.osMessage()), std::string::npos) << text;
            EXPECT_NE(text.find("looked in: " + folders.data), std::string::npos) << text;
        }
        EXPECT_FALSE(database.isOpen()) << file;
    }
}

TEST(RacingDatabaseFolders, ALongProfileFolderIsLookedInWhole) {
    // A profile of 100 characters puts the data folder past 127 characters.
    racelens::testing::TempFolder scratch;
    std::string profile = scratch.LongPath(100);
    profile.pop_back();
    const Folders folders = FoldersOfProfile(profile);
    // Stops the test if the path came out short, because it would then pass without showing
    // anything about long paths.
    ASSERT_GT(folders.data.size(), 127u);
    dbwriter::WriteDatabase(folders.data, testing::SmallDatabase());
    RacingDatabase database;
    StartDatabase(database, folders.data, Day(2020, 3, 20));
    EXPECT_EQ(database.dates.lastChartDay, Day(2020, 3, 16));
    database.Close();

    // A missing file is named in the folder the message says was looked in.
    std::filesystem::remove(folders.data + kChartMapFile);
    try {
        StartDatabase(database, folders.data, Day(2020, 3, 20));
        ADD_FAILURE() << "started without " << kChartMapFile;
    } catch (const IoError& e) {
        EXPECT_EQ(e.file(), folders.data + kChartMapFile);
        const std::string text = DatabaseFailureText(e, folders.data);
        EXPECT_NE(text.find("File: " + folders.data + kChartMapFile), std::string::npos) << text;
        EXPECT_NE(text.find("looked in: " + folders.data), std::string::npos) << text;
    }
}

#ifndef _WIN32
// Opening a FIFO for reading normally blocks until a writer opens it, so start-up must turn down
// what is not a regular file instead of hanging. No record is being read at that point, hence the
// IoError without a record number.
TEST_F(RacingDatabaseTest, AFifoInTheDataFolderIsRefusedWithoutWaiting) {
    Write(testing::SmallDatabase());
    const std::string path = folders.data + kHorseIndexFile;
    std::filesystem::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    // Held open at both ends, so that an open which waits for a writer goes
    // on at once and shows what start-up made of it.
    const int held = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    try {
        Start();
        ADD_FAILURE() << "started on a FIFO";
    } catch (const IoError& e) {
        EXPECT_EQ(e.file(), path);
        EXPECT_FALSE(e.record());
        EXPECT_EQ(e.osMessage(), "not a regular file");
    }
    ::close(held);
    EXPECT_FALSE(database.isOpen());
}
#endif

// The failure text for the database folder below profile as it stands.
std::string FailureTextIn(const std::string& profile) {
    const Folders folders = FoldersOfProfile(profile);
    RacingDatabase database;
    try {
        StartDatabase(database, folders.data, Day(2020, 3, 20));
    } catch (const IoError& e) {
        return DatabaseFailureText(e, folders.data);
    }
    // Reached when the start succeeded. The empty text returned then also fails the callers'
    // search for "looked in: ".
    ADD_FAILURE() << "started in " << folders.data;
    return {};
}

// Checks the long and the short form against the same errors. The table varies what may be absent:
// a record number, the place's own sentence and a folder before the file name. In the short form
// /d/CHART.IDX is cut to CHART.IDX, while HORSE.IDX without a folder stays as it is.
TEST(RunningFailureTextTest, SaysWhatFailedTheFileAndWhatToDo) {
    struct Case {
        const char* what;
        IoError error;
        const char* whatFailed;          // nullptr: the sentence for a place without one
        std::vector<std::string> parts;  // after the first line, in this order
        std::string inShort;
    };
    const Case cases[] = {
        {"a read beyond the end",
         IoError("/d/CHART.IDX", 4711, "read beyond end of file"),
         nullptr,
         {"File: /d/CHART.IDX\n", "Record: 4711\n", "System message: read beyond end of file",
          "\n\nThe file may be damaged, cut short or being written.", "start it again."},
         "CHART.IDX record 4711 cannot be read"},
        {"an open",
         IoError("/d/HORSE.MAP", std::nullopt, "Permission denied"),
         nullptr,
         {"File: /d/HORSE.MAP\n", "System message: Permission denied", "start it again."},
         "HORSE.MAP cannot be read"},
        {"a place's own sentence",
         IoError("/d/CHART.MAP", 0, "Input/output error"),
         "The race dates cannot be read.",
         {"File: /d/CHART.MAP\n", "Record: 0\n", "System message: Input/output error",
          "start it again."},
         "CHART.MAP record 0 cannot be read"},
        {"a file in the working folder",
         IoError("HORSE.IDX", 7, "Input/output error"),
         "The figures cannot be read.",
         {"File: HORSE.IDX\n", "Record: 7\n", "System message: Input/output error",
          "start it again."},
         "HORSE.IDX record 7 cannot be read"},
    };
    for (const Case& c : cases) {
        // The default sentence is tested by leaving the argument out, since a null pointer cannot
        // be turned into a string_view.
        const std::string text =
            c.whatFailed ? RunningFailureText(c.error, c.whatFailed) : RunningFailureText(c.error);
        const std::string first =
            std::string(c.whatFailed ? c.whatFailed
                                     : "Racelens32 could not read a file it needs; what was "
                                       "asked for is not shown.") +
            "\n\n";
        ASSERT_EQ(text.substr(0, first.size()), first) << c.what;
        size_t at = first.size();
        for (const std::string& part : c.parts) {
            // The search starts where the previous part was found, which checks the order as well
            // as the presence: a Record: line above the File: line would not be found.
            at = text.find(part, at);
            ASSERT_NE(at, std::string::npos) << c.what << ": " << part << "\n" << text;
        }
        EXPECT_TRUE(text.ends_with("start it again.")) << c.what;
        // The Record: line depends on whether the error has a number, not on its value: CHART.MAP
        // fails at record 0 and must still get the line.
        EXPECT_EQ(text.find("Record:") == std::string::npos, !c.error.record()) << c.what;
        // The system's words appear once: no bare "file, record n: words" beside them.
        EXPECT_EQ(text.find(c.error.what()), std::string::npos) << c.what;
        EXPECT_EQ(RunningFailureInShort(c.error), c.inShort) << c.what;
    }
}

TEST(DatabaseFailureTextTest, AFolderWithoutADatabaseGetsTheCommandForASample) {
    racelens::testing::TempFolder root;
    struct Case {
        const char* what;
        std::string profile;
        std::string word;  // the data folder as the command shows it
    };
    const std::string plain = root.path() + "plain";
    const std::string spaced = root.path() + "Ann's files";
#ifdef _WIN32
    const std::string spacedWord = "\"" + testing::DataFolderOf(spaced) + "\"";
#else
    // Inside single quotes a POSIX shell has no escape, so the quote in Ann's is written by
    // closing the string, adding \' and opening it again.
    const std::string spacedWord =
        "'" + root.path() + "Ann'\\''s files/BrackwaterData/Racelens/Data/'";
#endif
    const Case cases[] = {
        {"plain path", plain, testing::DataFolderOf(plain)},
        {"space and quote", spaced, spacedWord},
    };
    for (const Case& c : cases) {
        // No folder at all, then an empty one.
        for (const bool made : {false, true}) {
            // The round without the folder has to come first, because the folder made here stays
            // for the rest of the test.
            if (made) std::filesystem::create_directories(testing::DataFolderOf(c.profile));
            const std::string text = FailureTextIn(c.profile);
            EXPECT_NE(text.find("looked in: " + testing::DataFolderOf(c.profile)),
                      std::string::npos)
                << c.what << "\n"
                << text;
            EXPECT_NE(text.find("\n    make_sample --out " + c.word), std::string::npos)
                << c.what << "\n"
                << text;
        }
    }
}

// Leaves a single file of the set in place per round. One leftover is enough for the folder to
// count as a database, and the text must then not offer a command that would write over it.
TEST_F(RacingDatabaseTest, ADatabaseWithAFileMissingGetsNoSampleToOverwriteIt) {
    for (const char* kept : testing::kDatabaseFiles) {
        Write(testing::SmallDatabase());
        for (const char* file : testing::kDatabaseFiles)
            if (std::string(file) != kept) std::filesystem::remove(folders.data + file);
        const std::string text = FailureTextIn(profile.path() + "user");
        EXPECT_NE(text.find("looked in: "), std::string::npos) << kept;
        EXPECT_EQ(text.find("make_sample"), std::string::npos) << kept << "\n" << text;
    }
}

// The header, record 0, claims 5000 entries in the second run, more than the file holds. Start-up
// must then fail with the number of a record instead of making up a date, and close the readers
// again.
TEST_F(RacingDatabaseTest, ARunCountBeyondTheMapIsAReadFailure) {
    Write(testing::SmallDatabase());
    dbwriter::PatchRecord<8>(folders.data + kChartMapFile, 0, [](MapRecord& header) {
        chart_map_header::SecondRunCount::Put(header, 5000);
    });
    try {
        Start();
        ADD_FAILURE() << "started on a broken map";
    } catch (const IoError& e) {
        EXPECT_EQ(e.file(), folders.data + "CHART.MAP");
        ASSERT_TRUE(e.record().has_value());
        EXPECT_NE(DatabaseFailureText(e, folders.data).find("Record: "), std::string::npos);
    }
    EXPECT_FALSE(database.isOpen());
}

}  // namespace
}  // namespace racelens::workstation
