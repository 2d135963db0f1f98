/*
 * Runs the history store against files kept in a map, with dialogs and messages that answer from
 * preset values, so no disk or window is needed. Each test gets a new fixture in which the store
 * shares its list, files and messages with the test: the test fills the map or the list, calls the
 * store, and then looks at what was written, asked or reported. A failure is staged by setting a
 * text in the memory files, which later reads or writes then return.
 */
#include "core/history_store.h"

#include <gtest/gtest.h>

#include <map>

#include "testing/recording_messages.h"

namespace racelens::workstation {
namespace {

using testing::RecordingMessages;

// Files held in memory; a failing read or write leaves them as they were.
class MemoryListFiles : public ListFiles {
  public:
    std::map<std::string, std::string> files;
    std::string readFailure;   // when set, every read fails with it
    std::string writeFailure;  // when set, every write fails with it
    int writes = 0;

    ListFileRead Read(const std::string& path) override {
        if (!readFailure.empty()) return {ListFileRead::Status::kFailed, {}, readFailure};
        const auto it = files.find(path);
        // The default result has to mean a missing file: the tests expect no error from it in Load
        // and one error in LoadNamedList.
        if (it == files.end()) return {};
        return {ListFileRead::Status::kRead, it->second, {}};
    }
    std::string Write(const std::string& path, const std::string& bytes) override {
        // Counted before the failure check, so writes == 0 proves that no write was even tried.
        ++writes;
        if (!writeFailure.empty()) return writeFailure;
        files[path] = bytes;
        return {};
    }
    bool Exists(const std::string& path) override { return files.count(path) != 0; }
    std::vector<std::string> FileNames(const std::string& folder) override {
        std::vector<std::string> names;
        // A map gives its keys in byte order, with capitals before small letters, which is not
        // always the order the store offers. The cut at folder size + 1 takes the separator to be
        // one character long.
        for (const auto& [path, bytes] : files)
            if (path.starts_with(folder + kFolderSeparator))
                names.push_back(path.substr(folder.size() + 1));
        return names;
    }
};

class Dialogs : public ListNameDialogs {
  public:
    std::optional<std::string> name;    // SAVE's answer
    std::optional<std::string> choice;  // LOAD's answer
    // Stays empty until ChooseList is called, which shows whether the user was asked.
    std::vector<std::string> offered;
    std::optional<std::string> AskListName() override { return name; }
    std::optional<std::string> ChooseList(const std::vector<std::string>& names) override {
        offered = names;
        return choice;
    }
};

class HistoryStoreTest : public ::testing::Test {
  protected:
    Folders folders = FoldersOfProfile("/profile");
    HistoryList list;
    MemoryListFiles files;
    RecordingMessages messages;
    // Members are built in the order declared and destroyed in reverse, so the objects the store
    // refers to exist before it and outlive it.
    HistoryStore store{list, files, messages, folders};
    Dialogs dialogs;

    std::string InResources(const std::string& name) {
        return folders.resources + kFolderSeparator + name;
    }
};

TEST_F(HistoryStoreTest, TheHistoryFileIsInTheResourcesFolder) {
    EXPECT_EQ(store.historyPath(), InResources("History.Lst"));
}

TEST_F(HistoryStoreTest, LoadReadsTheFileIntoTheList) {
    files.files[InResources("History.Lst")] = "ALPHA\r\nbravo\r\n";
    store.Load();
    EXPECT_EQ(list.Entry(0), "ALPHA");
    EXPECT_EQ(list.Entry(1), "BRAVO");
    EXPECT_EQ(list.Entry(2), kEmptyHistoryEntry);
    EXPECT_TRUE(messages.errors.empty());
}

TEST_F(HistoryStoreTest, AMissingFileLeavesTheListEmpty) {
    store.Load();
    EXPECT_EQ(list.Entry(0), kEmptyHistoryEntry);
    EXPECT_TRUE(messages.errors.empty());
    // and is written at close
    EXPECT_TRUE(store.SaveAtClose());
    EXPECT_EQ(files.files[InResources("History.Lst")], HistoryText(list));
}

TEST_F(HistoryStoreTest, AnUnreadableFileIsReportedAndNotOverwritten) {
    // The file is there but its read fails, which is the case where closing must not write.
    files.files[InResources("History.Lst")] = "KEPT\r\n";
    files.readFailure = "Permission denied";
    store.Load();
    ASSERT_EQ(messages.errors.size(), 1u);
    EXPECT_NE(messages.errors[0].find(InResources("History.Lst")), std::string::npos);
    EXPECT_NE(messages.errors[0].find("Permission denied"), std::string::npos);
    list.Record("NEW HORSE");
    EXPECT_TRUE(store.SaveAtClose());
    EXPECT_EQ(files.writes, 0);
    EXPECT_EQ(files.files[InResources("History.Lst")], "KEPT\r\n");
    EXPECT_TRUE(messages.questions.empty());
}

TEST_F(HistoryStoreTest, AFailedSaveAsksWhetherToCloseWithoutIt) {
    struct Case {
        const char* what;
        bool answer;
        bool closes;
    };
    const Case cases[] = {{"yes closes without saving", true, true},
                          {"no keeps the program open", false, false}};
    for (const Case& c : cases) {
        // Each case has its own files, messages, list and store, because the fixture's would carry
        // the first question over into the second case.
        MemoryListFiles failing;
        failing.files[InResources("History.Lst")] = "OLD\r\n";
        failing.writeFailure = "No space left on device";
        RecordingMessages asked;
        asked.answers = {c.answer};
        HistoryList shown;
        // Makes the list differ from the old file, so the last check can tell a kept file from a
        // written one.
        shown.Record("NEW");
        HistoryStore s(shown, failing, asked, folders);
        EXPECT_EQ(s.SaveAtClose(), c.closes) << c.what;
        ASSERT_EQ(asked.questions.size(), 1u) << c.what;
        EXPECT_NE(asked.questions[0].find(InResources("History.Lst")), std::string::npos);
        EXPECT_NE(asked.questions[0].find("No space left on device"), std::string::npos);
        EXPECT_EQ(failing.files[InResources("History.Lst")], "OLD\r\n") << c.what;
    }
}

TEST_F(HistoryStoreTest, ListNamesAreCheckedBeforeAnythingIsWritten) {
    struct Case {
        const char* what;
        std::string name;
        bool allowed;
    };
    // Some cases sit on both sides of a limit: 24 characters pass and 25 fail, "con" fails and
    // "console" passes. The dot, slash, backslash and colon fail because none is a letter, digit,
    // space, "-" or "_".
    const Case cases[] = {
        {"letters, digits, space, hyphen, underscore", "Spring 2024 a-b_c", true},
        {"24 characters", std::string(24, 'n'), true},
        {"25 characters", std::string(25, 'n'), false},
        {"empty", "", false},
        {"a folder separator", "a/b", false},
        {"a backslash", "a\\b", false},
        {"a dot", "..", false},
        {"a colon", "c:list", false},
        {"a character above 127", "caf\x82", false},
        {"the history list's own name", "History", false},
        {"its own name in other letters", "HISTORY", false},
        {"a device name", "con", false},
        {"a numbered device name", "LPT1", false},
        {"a longer name beginning like a device", "console", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!ListNameProblem(c.name).has_value(), c.allowed) << c.what;
}

TEST_F(HistoryStoreTest, SaveWritesANamedListBesideTheHistory) {
    list.Replace({"ALPHA", "BRAVO"});
    // The outer spaces are trimmed and the inner one stays, as the file name below shows.
    dialogs.name = "  Spring meet ";
    store.SaveNamedList(dialogs);
    EXPECT_EQ(files.files[InResources("Spring meet.Lst")], HistoryText(list));
    EXPECT_TRUE(messages.questions.empty());

    // Replacing one needs a yes.
    list.Replace({"CHARLIE"});
    // No answer is set yet, and the checks below expect that to count as a no.
    store.SaveNamedList(dialogs);
    ASSERT_EQ(messages.questions.size(), 1u);
    EXPECT_NE(messages.questions[0].find("Spring meet"), std::string::npos);
    EXPECT_NE(files.files[InResources("Spring meet.Lst")], HistoryText(list));
    // This will be the second question, and the result needs it to get the true, not the leading
    // false.
    messages.answers = {false, true};
    store.SaveNamedList(dialogs);
    EXPECT_EQ(files.files[InResources("Spring meet.Lst")], HistoryText(list));
}

TEST_F(HistoryStoreTest, SaveRefusesABadNameAndReportsAFailedWrite) {
    // The name is refused before any path is made, hence one message and no write.
    dialogs.name = "../elsewhere";
    store.SaveNamedList(dialogs);
    EXPECT_EQ(files.writes, 0);
    ASSERT_EQ(messages.messages.size(), 1u);

    dialogs.name = std::nullopt;  // cancelled
    store.SaveNamedList(dialogs);
    EXPECT_EQ(files.writes, 0);

    dialogs.name = "Fine";
    // The name is allowed this time, so the write is tried and its failure reaches the user with
    // path and reason.
    files.writeFailure = "Read-only file system";
    store.SaveNamedList(dialogs);
    ASSERT_EQ(messages.errors.size(), 1u);
    EXPECT_NE(messages.errors[0].find(InResources("Fine.Lst")), std::string::npos);
    EXPECT_NE(messages.errors[0].find("Read-only file system"), std::string::npos);
}

TEST_F(HistoryStoreTest, LoadOffersTheSavedListsAndReplacesTheList) {
    // Of these six files two are offered. History is the history list's own name, book.pdf lacks
    // the suffix, odd.name holds a dot, and Other lies in another folder.
    files.files[InResources("History.Lst")] = "HIST\r\n";
    files.files[InResources("beta.Lst")] = "BETA ONE\r\nBETA TWO\r\n";
    files.files[InResources("Alpha.Lst")] = "ALPHA ONE\r\n";
    files.files[InResources("book.pdf")] = "%PDF";
    files.files[InResources("odd.name.Lst")] = "ODD\r\n";
    files.files["/elsewhere/Other.Lst"] = "OTHER\r\n";
    // Four names, so that loading a file of two shows the old C gone from entry 2.
    list.Replace(ParseHistoryText("A\nB\nC\nD\n"));

    dialogs.choice = "beta";
    EXPECT_TRUE(store.LoadNamedList(dialogs));
    EXPECT_EQ(dialogs.offered, (std::vector<std::string>{"Alpha", "beta"}));
    EXPECT_EQ(list.Entry(0), "BETA ONE");
    EXPECT_EQ(list.Entry(1), "BETA TWO");
    EXPECT_EQ(list.Entry(2), kEmptyHistoryEntry);

    dialogs.choice = std::nullopt;
    EXPECT_FALSE(store.LoadNamedList(dialogs));
    EXPECT_EQ(list.Entry(0), "BETA ONE");

    // A list that has gone since it was offered.
    dialogs.choice = "gone";
    EXPECT_FALSE(store.LoadNamedList(dialogs));
    EXPECT_EQ(messages.errors.size(), 1u);
    EXPECT_EQ(list.Entry(0), "BETA ONE");
}

TEST_F(HistoryStoreTest, LoadOffersOnlyTheListsItCanLoad) {
    files.files[InResources("lower.lst")] = "LOWER\r\n";
    files.files[InResources("UPPER.LST")] = "UPPER\r\n";
    files.files[InResources("Mixed.Lst")] = "MIXED\r\n";
    dialogs.choice = std::nullopt;
    // Cancelling still fills offered, since the names are passed to the dialog before its answer
    // is looked at.
    EXPECT_FALSE(store.LoadNamedList(dialogs));
#ifdef _WIN32
    // File names there ignore letter case: the system finds each under its
    // name + ".Lst".
    EXPECT_EQ(dialogs.offered, (std::vector<std::string>{"lower", "Mixed", "UPPER"}));
#else
    // The other two would be looked for as lower.Lst and UPPER.Lst, which are not in the map.
    EXPECT_EQ(dialogs.offered, (std::vector<std::string>{"Mixed"}));
    dialogs.choice = "Mixed";
    EXPECT_TRUE(store.LoadNamedList(dialogs));
    EXPECT_TRUE(messages.errors.empty());
#endif
}

TEST_F(HistoryStoreTest, LoadWithNoSavedListsSaysSo) {
    files.files[InResources("History.Lst")] = "HIST\r\n";
    // A choice is ready, but the store must return before asking for it.
    dialogs.choice = "anything";
    EXPECT_FALSE(store.LoadNamedList(dialogs));
    EXPECT_TRUE(dialogs.offered.empty());
    EXPECT_EQ(messages.messages.size(), 1u);
}

TEST_F(HistoryStoreTest, ClearEmptiesTheListOnceConfirmed) {
    list.Replace({"ALPHA"});
    EXPECT_FALSE(store.ClearList());
    EXPECT_EQ(list.Entry(0), "ALPHA");
    // As in the save test, the second question has to get the true.
    messages.answers = {false, true};
    EXPECT_TRUE(store.ClearList());
    EXPECT_EQ(list.Entry(0), kEmptyHistoryEntry);
    EXPECT_EQ(messages.questions.size(), 2u);
}

}  // namespace
}  // namespace racelens::workstation
