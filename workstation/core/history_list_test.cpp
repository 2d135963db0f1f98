/*
 * Checks how names move in the list, how the walk goes round it, and how the list is written to
 * text and read again. Entries copies a list out as a vector and Padded fills a short row up to 30
 * with the empty marker, so a whole list can be compared at once. Table cases that need a list
 * build a new one, so no case sees what another left behind.
 */
#include "core/history_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace racelens::workstation {
namespace {

const std::string kEmpty = kEmptyHistoryEntry;

// HORSE AA, HORSE AB, ...: names hold no digits.
std::vector<std::string> Names(int count) {
    std::vector<std::string> names;
    // The two letters count in base 26: i = 25 gives HORSE AZ, i = 26 gives HORSE BA, and i = 29,
    // the last of thirty, gives HORSE BD. A digit would make ParseHistoryText return an empty
    // entry instead of the name.
    for (int i = 0; i < count; ++i)
        names.push_back(std::string("HORSE ") + static_cast<char>('A' + i / 26) +
                        static_cast<char>('A' + i % 26));
    return names;
}

std::vector<std::string> Entries(const HistoryList& list) {
    return {list.entries().begin(), list.entries().end()};
}

// The first entries as given, empty entries up to 30.
std::vector<std::string> Padded(std::vector<std::string> names) {
    names.resize(HistoryList::kEntries, kEmpty);
    return names;
}

TEST(HistoryListTest, RecordingMovesAShownHorseToTheTop) {
    struct Case {
        const char* what;
        std::vector<std::string> before;
        std::vector<std::string> shown;
        bool walking;
        std::vector<std::string> after;
        int selected;  // 5 before
    };
    std::vector<std::string> thirty = Names(30);
    std::vector<std::string> newOnTop = thirty;
    newOnTop.insert(newOnTop.begin(), "NEWCOMER");
    newOnTop.pop_back();
    std::vector<std::string> lastOnTop = thirty;
    lastOnTop.insert(lastOnTop.begin(), thirty.back());
    lastOnTop.pop_back();
    // clang-format off
    const Case cases[] = {
        {"three new horses", {}, {"A", "B", "C"}, false, Padded({"C", "B", "A"}), 0},
        {"a horse further down moves up", {}, {"A", "B", "C", "B"}, false,
         Padded({"B", "C", "A"}), 0},
        {"the horse on top changes nothing", Padded({"C", "B", "A"}), {"C"}, false,
         Padded({"C", "B", "A"}), 5},
        {"a new horse drops the thirtieth", thirty, {"NEWCOMER"}, false, newOnTop, 0},
        {"the thirtieth moves up and nothing drops", thirty, {thirty.back()}, false, lastOnTop, 0},
        {"an empty entry drops like a name", Padded({"A", "B"}), {"C"}, false,
         Padded({"C", "A", "B"}), 0},
        {"nothing is recorded while walking", Padded({"A", "B"}), {"C", "B"}, true,
         Padded({"A", "B"}), 5},
        {"names are cut to 31 characters", {}, {std::string(40, 'X')}, false,
         Padded({std::string(31, 'X')}), 0},
        {"the comparison minds the case", Padded({"ALPHA"}), {"Alpha"}, false,
         Padded({"Alpha", "ALPHA"}), 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        HistoryList list;
        list.Replace(c.before);
        // Replace selects entry 0, so 5 is set afterwards. A case that still finds 5 shows that
        // Record returned early, and 0 shows that it moved a name.
        list.Select(5);
        // The step back is here only to start the walk; it leaves the entries as they are.
        if (c.walking) list.WalkBack();
        for (const std::string& name : c.shown)
            list.Record(name);
        EXPECT_EQ(Entries(list), c.after) << c.what;
        EXPECT_EQ(list.selected(), c.selected) << c.what;
    }
}

TEST(HistoryListTest, APickedEntryMovesToTheTop) {
    HistoryList list;
    list.Replace({"A", "B", "C", "D", "E", "F"});
    EXPECT_TRUE(list.Pick(4));
    EXPECT_EQ(Entries(list), Padded({"E", "A", "B", "C", "D", "F"}));
    EXPECT_EQ(list.selected(), 0);
    // Selecting 8 first lets the refused picks show that they leave the selection alone too.
    list.Select(8);
    EXPECT_FALSE(list.Pick(8));  // empty
    EXPECT_FALSE(list.Pick(30));
    EXPECT_EQ(Entries(list), Padded({"E", "A", "B", "C", "D", "F"}));
    EXPECT_EQ(list.selected(), 8);
}

TEST(HistoryListTest, DownStopsAtTheLastFilledEntryExceptFromTheTop) {
    struct Case {
        const char* what;
        std::vector<std::string> names;
        int from;
        int to;
    };
    // Only entry 0 may step onto an empty entry. With one name, 0 goes to 1, but from 1 the next
    // entry is empty and the row stays 1. Entry 29 has no next entry to look at.
    const Case cases[] = {
        {"down among names", {"A", "B", "C"}, 0, 1},
        {"onto the last name", {"A", "B", "C"}, 1, 2},
        {"not past the last name", {"A", "B", "C"}, 2, 2},
        {"from the top onto an empty entry", {"A"}, 0, 1},
        {"an empty entry reached from the top stays", {"A"}, 1, 1},
        {"the bottom of a full list", Names(30), 29, 29},
    };
    for (const Case& c : cases) {
        HistoryList list;
        list.Replace(c.names);
        EXPECT_EQ(list.RowAfterDown(c.from), c.to) << c.what;
    }
}

TEST(HistoryListTest, WalksRoundTheListAndStopsRecording) {
    HistoryList list;
    list.Replace({"A", "B", "C"});
    EXPECT_FALSE(list.walking());
    // The walk stands at 0 before the first step, so one step back wraps round to the last entry,
    // which three names leave empty.
    EXPECT_EQ(list.WalkBack(), kEmpty);  // entry 29
    EXPECT_EQ(list.walkIndex(), 29);
    EXPECT_TRUE(list.walking());
    EXPECT_EQ(list.WalkForward(), "A");  // round to entry 0
    EXPECT_EQ(list.WalkForward(), "B");
    // Once walking, a shown horse neither restarts the walk nor is recorded.
    list.RestartWalk();
    list.Record("D");
    EXPECT_EQ(list.walkIndex(), 1);
    EXPECT_EQ(list.Entry(0), "A");

    HistoryList fresh;
    fresh.Replace({"A", "B"});
    // The first step forward goes to entry 1, not 0, and the next two land on the empty entries 2
    // and 3.
    for (int i = 0; i < 3; ++i)
        fresh.WalkForward();
    EXPECT_EQ(fresh.walkIndex(), 3);
    HistoryList notWalking;
    notWalking.RestartWalk();
    EXPECT_EQ(notWalking.walkIndex(), 0);
}

TEST(HistoryListTest, LoadFillsTheFirstEntriesReplaceTheWholeList) {
    HistoryList list;
    list.Replace({"A", "B", "C"});
    // One name covers entry 0 only; B and C stay.
    list.Load({"X"});
    EXPECT_EQ(Entries(list), Padded({"X", "B", "C"}));
    list.Replace({"Y"});
    EXPECT_EQ(Entries(list), Padded({"Y"}));
    list.Clear();
    EXPECT_EQ(Entries(list), Padded({}));
    EXPECT_TRUE(HistoryList::IsEmptyEntry(list.Entry(0)));
    // The first character alone decides.
    EXPECT_TRUE(HistoryList::IsEmptyEntry("@ANY"));
    EXPECT_FALSE(HistoryList::IsEmptyEntry("A@"));
}

TEST(HistoryListTest, FilesAreReadLineByLine) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> entries;
    };
    std::string forty;
    for (const std::string& name : Names(40))
        forty += name + "\r\n";
    std::vector<std::string> firstThirty = Names(30);
    // The cases around 31 characters fix the order of the steps: the CR goes, the line is cut, and
    // only then are its characters checked, so digits after 31 letters do not empty the entry. An
    // empty file gives no names at all, not one empty entry.
    const Case cases[] = {
        {"lines ended by CR LF", "ALPHA\r\nBRAVO\r\n", {"ALPHA", "BRAVO"}},
        {"lines ended by LF", "ALPHA\nBRAVO\n", {"ALPHA", "BRAVO"}},
        {"a last line without its end", "ALPHA\r\nBRAVO", {"ALPHA", "BRAVO"}},
        {"forty lines give the first thirty", forty, firstThirty},
        {"a long line keeps 31 characters",
         std::string(40, 'Q') + "\r\nNEXT\r\n",
         {std::string(31, 'Q'), "NEXT"}},
        {"31 characters and a CR", std::string(31, 'R') + "\r\n", {std::string(31, 'R')}},
        {"blank lines are empty entries",
         "ALPHA\r\n\r\n   \r\nBRAVO\r\n",
         {"ALPHA", kEmpty, kEmpty, "BRAVO"}},
        {"lower case is upper-cased", "o'brien's-st. joe\n", {"O'BRIEN'S-ST. JOE"}},
        {"a digit makes the entry empty", "ROOM 101\nALPHA\n", {kEmpty, "ALPHA"}},
        {"a tab makes the entry empty", "AL\tPHA\n", {kEmpty}},
        {"a character above 127 makes the entry empty", "CAF\x82\n", {kEmpty}},
        {"character 127 is a name character", "\x7F\x7F\n", {"\x7F\x7F"}},
        {"what lies past 31 characters does not count",
         std::string(31, 'S') + "123\n",
         {std::string(31, 'S')}},
        {"the empty marker reads as itself", kEmpty + "\r\n", {kEmpty}},
        {"an empty file", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseHistoryText(c.text), c.entries) << c.what;
}

TEST(HistoryListTest, AWrittenFileHasThirtyLinesAndReadsBackTheSame) {
    HistoryList list;
    list.Replace({"ALPHA", "O'BRIEN", std::string(31, 'Z')});
    const std::string text = HistoryText(list);
    size_t lines = 0;
    // The search goes on two characters after each find, past the CR LF just counted.
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
        ++lines;
    EXPECT_EQ(lines, 30u);
    EXPECT_TRUE(
        text.starts_with("ALPHA\r\nO'BRIEN\r\n" + std::string(31, 'Z') + "\r\n" + kEmpty + "\r\n"));
    EXPECT_TRUE(text.ends_with(kEmpty + "\r\n"));
    // Reading back gives the same entries because the 27 empty ones are written as marker lines
    // and parse to the marker again.
    HistoryList read;
    read.Load(ParseHistoryText(text));
    EXPECT_EQ(Entries(read), Entries(list));
}

}  // namespace
}  // namespace racelens::workstation
