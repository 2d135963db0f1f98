/*
 * Tests HorseNotes on real files in temporary folders, then the two text functions beside it. The
 * storage tests cover notes that outlive the object that saved them, two connections to one file,
 * and damaged files that must be refused without a byte changed. The function tests compare exact
 * strings, as these are what the user sees.
 */
#include "core/horse_notes.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "core/folders.h"
#include "temp_folder.h"

namespace racelens::workstation {
namespace {

namespace fs = std::filesystem;

// Trailing separators go, as HorseNotes joins folder and file name with its own.
std::string Folder(const racelens::testing::TempFolder& temp) {
    std::string folder = temp.path();
    while (!folder.empty() && folder.back() == kFolderSeparator)
        folder.pop_back();
    return folder;
}

// Binary mode keeps line ends as stored, so damaged files can be compared byte for byte.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(HorseNotesTest, ANoteReadsBackInTheNextRunAndAnEmptyOneGoes) {
    racelens::testing::TempFolder temp;
    const std::string folder = Folder(temp);
    // Mixes both kinds of line end, quotes and a two-byte UTF-8 character, so any conversion on
    // the way in or out would show.
    const std::string multiLine = "Likes it wet.\nBled in March;\r\nwatch the \"work\" tab. caf\xC3\xA9";
    {
        HorseNotes notes(folder);
        EXPECT_EQ(notes.NoteOf(7).note, "");
        EXPECT_EQ(notes.NoteOf(7).failure, "");
        EXPECT_FALSE(fs::exists(notes.path())) << "a read makes no database";
        EXPECT_TRUE(notes.NamesWithNotes().empty());
        EXPECT_EQ(notes.Save(7, "ARCTIC WREN", multiLine), "");
        EXPECT_EQ(notes.Save(9, "BRASS KNOT", "first"), "");
        // The horse number is the key, so this replaces the row; a second row would show in the
        // read below.
        EXPECT_EQ(notes.Save(9, "BRASS KNOT", "second"), "");
        EXPECT_EQ(notes.NoteOf(9).note, "second");
        EXPECT_EQ(notes.NamesWithNotes(), (std::set<std::string>{"ARCTIC WREN", "BRASS KNOT"}));
    }
    EXPECT_TRUE(fs::exists(folder + kFolderSeparator + "Notes.sqlite"));
    // The first object was destroyed with its block, so this one has nothing cached and must read
    // from the file.
    HorseNotes again(folder);
    EXPECT_EQ(again.NoteOf(7).note, multiLine);
    EXPECT_EQ(again.NoteOf(9).note, "second");
    EXPECT_EQ(again.NoteOf(8).note, "");
    // An empty text deletes the row, so the name also leaves the set of names.
    EXPECT_EQ(again.Save(7, "ARCTIC WREN", ""), "");
    EXPECT_EQ(again.NoteOf(7).note, "");
    EXPECT_EQ(again.NamesWithNotes(), (std::set<std::string>{"BRASS KNOT"}));
}

// Both connections stay open throughout. Each must see the other's row through its own connection,
// and the second save must not disturb the first.
TEST(HorseNotesTest, TwoWritersKeepEachOthersNotes) {
    racelens::testing::TempFolder temp;
    HorseNotes first(Folder(temp));
    HorseNotes second(Folder(temp));
    EXPECT_EQ(first.Save(1, "A", "from the first"), "");
    EXPECT_EQ(second.Save(2, "B", "from the second"), "");
    EXPECT_EQ(first.NoteOf(2).note, "from the second");
    EXPECT_EQ(second.NoteOf(1).note, "from the first");
}

TEST(HorseNotesTest, ADamagedDatabaseIsReportedAndNeverWritten) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // A real database cut short, made here.
    std::string cut;
    {
        // This folder lives until the bytes are read, while the inner block ends earlier to close
        // the database.
        racelens::testing::TempFolder temp;
        std::string path;
        {
            // Closed, so that the log is in the file.
            HorseNotes notes(Folder(temp));
            // 300 notes of 200 letters are 60,000 bytes of text, enough to spread over many pages.
            for (uint32_t h = 1; h <= 300; ++h)
                ASSERT_EQ(notes.Save(h, "HORSE", std::string(200, 'n')), "");
            path = notes.path();
        }
        cut = Bytes(path);
    }
    // Ensures that the half kept below is still longer than 4096 bytes, so it begins like a real
    // database and the damage lies in what is absent.
    ASSERT_GT(cut.size(), 8192u);
    cut.resize(cut.size() / 2);
    const Case cases[] = {
        {"not a database at all", std::string(4096, 'x')},
        {"a text file", "ARCTIC WREN: likes it wet\n"},
        {"a database cut in half", cut},
    };
    // Each case gets its own folder, and the file is damaged before the object first opens it.
    for (const Case& c : cases) {
        racelens::testing::TempFolder temp;
        HorseNotes notes(Folder(temp));
        std::ofstream(notes.path(), std::ios::binary) << c.bytes;
        const HorseNotes::Read read = notes.NoteOf(1);
        EXPECT_NE(read.failure, "") << c.what;
        // The failed read closed the connection, so the save opens the file anew and has to refuse
        // it by itself.
        EXPECT_NE(notes.Save(1, "HORSE", "new"), "") << c.what;
        EXPECT_TRUE(notes.NamesWithNotes().empty()) << c.what;
        EXPECT_EQ(Bytes(notes.path()), c.bytes) << c.what;
    }
}

TEST(HorseNotesTest, AFailedSaveIsToldWithTheFileAndTheReason) {
    EXPECT_EQ(NoteNotSavedText("ARCTIC WREN", "/r/Notes.sqlite", "disk I/O error"),
              "The note on ARCTIC WREN could not be saved to \"/r/Notes.sqlite\": disk I/O error. "
              "Its text stays in the window.");
}

// The lookup needs the whole name without its padding: "ARCTIC" and "ARCTIC WREN II" stay unmarked
// although each shares its start with a name in the set. Rows that are empty or only spaces come
// back unchanged.
TEST(HorseNotesTest, NamesWithANoteAreMarked) {
    const std::set<std::string> withNotes = {"ARCTIC WREN", "TWENTY FOUR LETTERS LONG"};
    struct Case {
        const char* what;
        std::string row;
        std::string shown;
    };
    const Case cases[] = {
        {"a history entry", "ARCTIC WREN", "ARCTIC WREN*"},
        {"a picker row keeps its width", "ARCTIC WREN             ", "ARCTIC WREN*            "},
        {"a whole row's name", "TWENTY FOUR LETTERS LONG", "TWENTY FOUR LETTERS LONG*"},
        {"the start of a name with a note", "ARCTIC", "ARCTIC"},
        {"a longer name", "ARCTIC WREN II", "ARCTIC WREN II"},
        {"an empty entry", "", ""},
        {"a row of spaces", "    ", "    "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NoteMarked(c.row, withNotes), c.shown) << c.what;
}

}  // namespace
}  // namespace racelens::workstation
