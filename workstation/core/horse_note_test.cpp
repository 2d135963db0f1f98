/*
 * Drives HorseNote against a real HorseNotes database in a temporary folder, while
 * RecordingMessages collects what would be told and gives the prepared answers. The tests follow a
 * note through opening, saving and reopening, then through a save and a read that fail. The
 * failing cases overwrite the database file with plain text and check that those bytes survive.
 */
#include "core/horse_note.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "core/current_horse.h"
#include "core/folders.h"
#include "core/horse_notes.h"
#include "temp_folder.h"
#include "testing/recording_messages.h"

namespace racelens::workstation {
namespace {

class HorseNoteTest : public ::testing::Test {
  protected:
    // HorseNotes puts its own separator before the file name, so trailing ones are taken off here.
    std::string Folder() const {
        std::string folder = temp.path();
        while (!folder.empty() && folder.back() == kFolderSeparator)
            folder.pop_back();
        return folder;
    }
    // Opening the stream truncates the file, so the garbage replaces the whole content; the
    // temporary stream closes at the end of the statement.
    void Damage() { std::ofstream(notes.path(), std::ios::binary) << kGarbage; }
    std::string FileBytes() const {
        std::ifstream in(notes.path(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static constexpr const char* kGarbage = "not a database, a letter to the trainer";
    racelens::testing::TempFolder temp;
    HorseNotes notes{Folder()};
    testing::RecordingMessages messages;
    HorseNote view{notes, messages};
    CurrentHorse wren{"ARCTIC WREN", 7, 1, 1};
};

TEST_F(HorseNoteTest, ANoteOpensSavesAtCloseAndOpensAgain) {
    EXPECT_FALSE(view.Open(CurrentHorse{}).has_value()) << "no horse shown yet";
    ASSERT_EQ(view.Open(wren), std::optional<std::string>(""));
    EXPECT_EQ(view.caption(), "Note on ARCTIC WREN");
    // The text equals the empty note just read, so Close returns before Save, which would have
    // made the file.
    EXPECT_TRUE(view.Close(""));
    EXPECT_FALSE(std::filesystem::exists(notes.path())) << "nothing typed, nothing made";
    ASSERT_TRUE(view.Open(wren).has_value());
    EXPECT_TRUE(view.Close("Wants the rail.\nBlinkers on."));
    EXPECT_EQ(view.Open(wren), std::optional<std::string>("Wants the rail.\nBlinkers on."));
    EXPECT_EQ(notes.NamesWithNotes(), (std::set<std::string>{"ARCTIC WREN"}));
    EXPECT_TRUE(messages.errors.empty());
}

TEST_F(HorseNoteTest, ANoteThatCannotBeSavedIsToldAndStays) {
    ASSERT_TRUE(view.Open(wren).has_value());
    // Open found no database and so kept no connection; the save is the first to meet the damaged
    // file.
    Damage();
    EXPECT_FALSE(view.Close("typed"));
    ASSERT_EQ(messages.errors.size(), 1u);
    const std::string& told = messages.errors[0];
    EXPECT_EQ(told.find("The note on ARCTIC WREN could not be saved to \"" + notes.path() + "\": "),
              0u)
        << told;
    EXPECT_NE(told.find("not a database"), std::string::npos) << told;
    // Another text is tried again and told again; the same one may go.
    EXPECT_FALSE(view.Close("typed more"));
    EXPECT_EQ(messages.errors.size(), 2u);
    // Each Close below fails to save and asks once: the first answer keeps the window open, the
    // second lets the text go.
    messages.answers = {false, true};
    EXPECT_FALSE(view.Close("typed more"));
    EXPECT_TRUE(view.Close("typed more"));
    EXPECT_EQ(messages.questions.size(), 2u);
    EXPECT_EQ(FileBytes(), kGarbage);
}

TEST_F(HorseNoteTest, ANoteThatCannotBeReadDoesNotOpen) {
    Damage();
    EXPECT_FALSE(view.Open(wren).has_value());
    ASSERT_EQ(messages.errors.size(), 1u);
    EXPECT_NE(messages.errors[0].find("\"" + notes.path() + "\" cannot be read"),
              std::string::npos)
        << messages.errors[0];
    EXPECT_EQ(FileBytes(), kGarbage);
}

}  // namespace
}  // namespace racelens::workstation
