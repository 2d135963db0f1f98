// The notes under a killed writer and in a folder that may not be written,
// with child processes of this test.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "core/folders.h"
#include "core/horse_notes.h"
#include "temp_folder.h"

namespace racelens::workstation {
namespace {

namespace fs = std::filesystem;

// The user and group the child changes to when the test runs as root.
constexpr uid_t kNobody = 65534;

// Drops trailing separators, because HorseNotes adds one itself.
std::string Folder(const racelens::testing::TempFolder& temp) {
    std::string folder = temp.path();
    while (!folder.empty() && folder.back() == kFolderSeparator)
        folder.pop_back();
    return folder;
}

// The note of round k: 100,000 copies of one letter, so that a note cut
// anywhere shows.
std::string NoteOfRound(int k) {
    // Neighbouring rounds get different letters: round 0 is all 'a', round 1 all 'b', and round 26
    // is 'a' again.
    return std::string(100000, static_cast<char>('a' + k % 26));
}

// Kills a child that saves without pause, at a different moment in each attempt, and checks that
// the note left behind is one complete round. The database carries over from attempt to attempt,
// so later children work on what earlier kills left.
TEST(HorseNotesPosixTest, AKillDuringASaveLeavesTheOldNoteOrTheNew) {
    racelens::testing::TempFolder temp;
    const std::string folder = Folder(temp);
    {
        HorseNotes notes(folder);
        // The block closes this connection before the first fork, since an open SQLite connection
        // must not be carried into a child process.
        ASSERT_EQ(notes.Save(5, "ARCTIC WREN", NoteOfRound(0)), "");
    }
    for (int attempt = 0; attempt < 12; ++attempt) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves one new note after another until killed.
            HorseNotes notes(folder);
            for (int k = 1;; ++k)
                if (!notes.Save(5, "ARCTIC WREN", NoteOfRound(k)).empty()) _exit(1);
        }
        // The delay grows from 3 ms to 80 ms over the twelve attempts, so that kills land at
        // different stages, from opening to later saves.
        std::this_thread::sleep_for(std::chrono::milliseconds(3 + attempt * 7));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // A child that ended by itself had a failing save and left through _exit(1), which is not
        // death by a signal.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child failed to save, attempt " << attempt;
        HorseNotes notes(folder);
        // This first read makes SQLite recover from the log the killed child left.
        const HorseNotes::Read read = notes.NoteOf(5);
        ASSERT_EQ(read.failure, "") << "attempt " << attempt;
        ASSERT_EQ(read.note.size(), 100000u) << "attempt " << attempt;
        // Size alone would not show a mix of two rounds; comparing with the first letter repeated
        // does.
        EXPECT_EQ(read.note, std::string(100000, read.note[0])) << "attempt " << attempt;
        EXPECT_EQ(notes.NamesWithNotes(), (std::set<std::string>{"ARCTIC WREN"}));
    }
}

TEST(HorseNotesPosixTest, AReadOnlyFolderIsReportedAndTheNotesStay) {
    racelens::testing::TempFolder temp;
    const std::string folder = Folder(temp) + "/Resources";
    fs::create_directory(folder);
    {
        HorseNotes notes(folder);
        ASSERT_EQ(notes.Save(5, "ARCTIC WREN", "old"), "");
    }
    // The other user needs read and search rights on the outer folder to reach Resources inside
    // it.
    fs::permissions(Folder(temp), fs::perms::owner_all | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read |
                                      fs::perms::others_exec);
    // The database file may be written, the folder may not: its log cannot be made.
    chmod((folder + "/Notes.sqlite").c_str(), 0666);
    // Comes after the first save, which had to create the database in this folder.
    chmod(folder.c_str(), 0555);
    // In a child that is not root, for whom no folder is read-only.
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        // The group goes first, because after setuid the process may no longer change it. Exit
        // code 3 tells this failure apart from a save's result.
        if (getuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(3);
        HorseNotes notes(folder);
        const std::string failure = notes.Save(5, "ARCTIC WREN", "new");
        // A second save on the same object shows that the first failure did not leave it believing
        // the database is open.
        const std::string other = notes.Save(6, "BRASS KNOT", "another");
        const std::string said = failure + "|" + other;
        (void)!write(pipeEnds[1], said.data(), said.size());
        // _exit skips destructors and the test framework's own ending, which belong to the parent.
        // Code 1 is the expected outcome: the save was refused.
        _exit(failure.empty() ? 0 : 1);
    }
    // While the parent holds a write end, read would never report the end of the data and the loop
    // below would hang.
    close(pipeEnds[1]);
    std::string said;
    char buffer[512];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Write permission returns before the assertions, so an early exit does not leave the folder
    // locked, and the parent can open the database below.
    chmod(folder.c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << said;
    const size_t bar = said.find('|');
    ASSERT_NE(bar, std::string::npos) << said;
    EXPECT_NE(said.substr(0, bar), "") << "the first save gives its reason";
    EXPECT_NE(said.substr(bar + 1), "") << "so does the next";
    HorseNotes notes(folder);
    EXPECT_EQ(notes.NoteOf(5).note, "old");
    EXPECT_EQ(notes.NoteOf(6).note, "");
}

}  // namespace
}  // namespace racelens::workstation
