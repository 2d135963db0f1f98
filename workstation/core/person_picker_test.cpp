/*
 * Drives the picker over person files written to a temporary folder and reads the outcome from its
 * table: the person in a row, the selected row, the paging offset and the typed prefix. Most tests
 * use numbered trainers whose number equals their index position, so a number seen in a row tells
 * which position the window shows. The files are opened before the picker reads them, and each
 * test starts with a fixture of its own.
 */
#include "core/person_picker.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "persons.h"
#include "temp_folder.h"
#include "writer.h"

namespace racelens::workstation {
namespace {

// "TRAINER " and three letters that grow with n, so that trainer n stands
// at index position n.
std::string Numbered(const char* kind, uint16_t n) {
    // Three base-26 digits with A as 0, the lowest found first and each next one put in front. So
    // 1 gives AAB, and 200, which is 7 * 26 + 18, gives AHS. The fixed width keeps alphabetical
    // order equal to number order.
    std::string letters;
    for (int i = 0; i < 3; ++i, n = static_cast<uint16_t>(n / 26))
        letters.insert(letters.begin(), static_cast<char>('A' + n % 26));
    return std::string(kind) + " " + letters;
}

// The text a slot shows for a name: cut or filled with blanks to 16 characters, so "TRAINER AAB"
// gains five blanks.
std::string Slot(const std::string& name) {
    std::string text = name.substr(0, 16);
    text.resize(16, ' ');
    return text;
}

const std::string kFiller(16, '@');

class PersonPickerTest : public ::testing::Test {
  protected:
    // Trainers 1 to 200, "TRAINER AAB" and on, at positions 1 to 200.
    void WriteNumbered(std::vector<dbwriter::PersonDescription> more = {}) {
        dbwriter::DatabaseDescription db;
        for (uint16_t n = 1; n <= 200; ++n)
            db.trainers.push_back({Numbered("TRAINER", n), n});
        for (auto& p : more)
            db.trainers.push_back(p);
        db.jockeys = {{"CROSS DANIEL", 1}};
        dbwriter::WritePersonFiles(folder.path(), db);
        trainers.OpenTrainerFiles(folder.path(), true);
    }
    std::vector<uint16_t> RowNumbers() const {
        std::vector<uint16_t> numbers;
        for (int r = 0; r < PickerSlots::kRows; ++r)
            numbers.push_back(picker.table().RowSlot(r).number);
        return numbers;
    }
    uint16_t Row(int r) const { return picker.table().RowSlot(r).number; }

    racelens::testing::TempFolder folder;
    // Declared before the picker, which holds a reference to it. The picker is built before the
    // files are opened, which is fine as long as WriteNumbered runs before the first Open.
    Trainers trainers;
    PersonPicker picker{trainers};
};

TEST_F(PersonPickerTest, OpensOnTheCurrentPersonsPlace) {
    WriteNumbered({{"ZULU STALL", 700}});  // the map runs to 700; 201 to 699 have no person
    struct Case {
        const char* what;
        uint16_t person;
        uint16_t row7;   // the number of the person in row 7; 0 for filler
        int fillerRows;  // rows from row 0 that show the filler text
    };
    // Seven filler rows follow from position 1 standing in row 7: rows 0 to 6 would be positions
    // -6 to 0, which hold nobody.
    const Case cases[] = {
        {"a person in the middle of the index", 100, 100, 0},
        {"the person at position 1", 1, 1, 7},
        {"bit 15 of a trainer number is not part of it", 0x8000 | 100, 100, 0},
        {"person 0: position 1", 0, 1, 7},
        {"a number without a person: position 1", 500, 1, 7},
        {"a number past the map: position 1", 900, 1, 7},
    };
    for (const Case& c : cases) {
        // One picker serves all cases, so each Open also has to replace the table left by the case
        // before.
        picker.Open(c.person);
        EXPECT_EQ(picker.table().selectedRow(), 7) << c.what;
        EXPECT_EQ(picker.table().pagingOffset(), 0) << c.what;
        EXPECT_EQ(Row(7), c.row7) << c.what;
        for (int r = 0; r < PickerSlots::kRows; ++r) {
            EXPECT_EQ(picker.table().RowSlot(r).filler, r < c.fillerRows)
                << c.what << ", row " << r;
            EXPECT_EQ(picker.table().RowSlot(r).text == kFiller, r < c.fillerRows) << c.what;
        }
        ASSERT_TRUE(picker.chosen()) << c.what;
        EXPECT_EQ(*picker.chosen(), c.row7) << c.what;
    }
    EXPECT_EQ(picker.table().RowSlot(7).text, Slot("TRAINER AAB"));
}

TEST_F(PersonPickerTest, AFillerRowChoosesNobody) {
    WriteNumbered();
    picker.Open(1);
    // With position 1 in row 7, row 6 is the filler just above it. The row can be selected, yet it
    // gives no number.
    picker.SelectRow(6);
    EXPECT_FALSE(picker.chosen());
    picker.SelectRow(7);
    EXPECT_EQ(picker.chosen(), std::optional<uint16_t>(1));
}

TEST_F(PersonPickerTest, JockeyNumbersKeepFourteenBits) {
    dbwriter::DatabaseDescription db;
    for (uint16_t n = 1; n <= 40; ++n)
        db.jockeys.push_back({Numbered("JOCKEY", n), n});
    db.trainers = {{"ASHBY THOMAS", 1}};
    dbwriter::WritePersonFiles(folder.path(), db);
    Jockeys jockeys;
    jockeys.OpenJockeyFiles(folder.path(), true);
    PersonPicker jockeyPicker(jockeys);
    // Bit 14 is set on top of jockey 20. Were it kept, the number would be 16404, far past the
    // map, and the picker would open on position 1 instead.
    jockeyPicker.Open(0x4000 | 20);
    EXPECT_EQ(jockeyPicker.table().RowSlot(7).number, 20);
    EXPECT_EQ(jockeyPicker.table().RowSlot(7).text, Slot(Numbered("JOCKEY", 20)));
}

TEST_F(PersonPickerTest, HeaderCountsPastTheFileReadOnlyWhatItHolds) {
    WriteNumbered();
    // Closed and opened again around the change, so that the header is read anew. The two bytes
    // are 0x012C, low byte first, which is 300.
    trainers.CloseTrainerFiles();
    // N1 of 300 in an index of 200 persons.
    dbwriter::PatchFile(folder.path() + "trainer.IDX", 0, {0x2C, 0x01});
    trainers.OpenTrainerFiles(folder.path(), true);
    EXPECT_EQ(picker.positions(), 200);
    // Position 195 stands in row 7, so row 12 is position 200, the last one held, and row 13 is
    // past the end.
    picker.Open(195);
    EXPECT_EQ(Row(12), 200);
    EXPECT_TRUE(picker.table().RowSlot(13).filler);
}

TEST_F(PersonPickerTest, PagingTable) {
    WriteNumbered();
    // Row 0 starts at 93, seven above the centre. The table's 127 slots reach 63 to either side,
    // positions 37 to 163, and these are the bounds the paging runs into.
    picker.Open(100);
    struct Step {
        const char* what;
        PickerKey key;
        int selected;
        uint16_t row0;  // the person in row 0 afterwards
    };
    // The steps build on one another. At offset +63 row 14 holds position 163, so row 0 holds 163
    // - 14 = 149; at offset -63 row 0 holds 100 - 63 = 37.
    const Step steps[] = {
        {"Page Down on row 7 selects the bottom row", PickerKey::kPageDown, 14, 93},
        {"Page Down on the bottom row scrolls by four", PickerKey::kPageDown, 14, 97},
        {"Down on the bottom row scrolls by one", PickerKey::kDown, 14, 98},
        {"End on the bottom row scrolls to offset +63 in row 14", PickerKey::kEnd, 14, 149},
        {"Down at the bound does nothing", PickerKey::kDown, 14, 149},
        {"Up moves the selection only", PickerKey::kUp, 13, 149},
        {"Home away from the top row selects the top row", PickerKey::kHome, 0, 149},
        {"Home on the top row scrolls to offset -63 in row 0", PickerKey::kHome, 0, 37},
        {"Up at the bound does nothing", PickerKey::kUp, 0, 37},
        {"Page Up at the bound does nothing", PickerKey::kPageUp, 0, 37},
        {"Page Down from the top row selects the bottom row", PickerKey::kPageDown, 14, 37},
    };
    for (const Step& s : steps) {
        picker.Press(s.key);
        EXPECT_EQ(picker.table().selectedRow(), s.selected) << s.what;
        EXPECT_EQ(Row(0), s.row0) << s.what;
        // The choice follows the row as it stands after scrolling, not the slot selected before.
        EXPECT_EQ(picker.chosen(), std::optional<uint16_t>(Row(s.selected))) << s.what;
    }
}

TEST_F(PersonPickerTest, TypedPrefix) {
    WriteNumbered(
        {{"ABBOT KATE", 301}, {"ABEL MARK", 302}, {"ADAMS JOHN", 303}, {"BAKER TOM", 304}});
    picker.Open(100);
    // Reads the row anew at each call, as a refill changes what it holds.
    auto row7 = [this] { return picker.table().RowSlot(7).text; };
    struct Step {
        const char* what;
        char typed;  // '\b' for Backspace
        std::string prefix;
        std::string row7Begins;  // what row 7's name begins with afterwards
        bool refilled;
    };
    // The steps share one prefix. The dropped Z leaves AB, so the e is searched as ABe, which
    // finds ABEL although the prefix keeps the lower case. Backspace leaves the table alone, so
    // row 7 still shows ABEL MARK until the T refills it.
    const Step steps[] = {
        {"A: a name beginning with A", 'A', "A", "A", true},
        {"B: a name beginning with AB", 'B', "AB", "AB", true},
        {"Z: no name begins with ABZ; dropped", 'Z', "AB", "AB", false},
        {"e, lower case: ABEL", 'e', "ABe", "ABEL MARK", true},
        {"Backspace empties the whole prefix", '\b', "", "ABEL MARK", false},
        {"T", 'T', "T", "T", true},
        {"a control character is ignored", '\x01', "T", "T", false},
        {"a character above 127 is ignored", '\x80', "T", "T", false},
    };
    for (const Step& s : steps) {
        // Backspace returns nothing, so the comma expression supplies false for it: it never
        // refills the table.
        const bool refilled = s.typed == '\b' ? (picker.Backspace(), false) : picker.Type(s.typed);
        EXPECT_EQ(refilled, s.refilled) << s.what;
        EXPECT_EQ(picker.prefix(), s.prefix) << s.what;
        EXPECT_EQ(row7().substr(0, s.row7Begins.size()), s.row7Begins) << s.what;
        EXPECT_EQ(picker.table().selectedRow(), 7) << s.what;
        EXPECT_EQ(picker.table().pagingOffset(), 0) << s.what;
    }
}

TEST_F(PersonPickerTest, SixteenCharactersAtMost) {
    WriteNumbered({{"WILLOWBY-SMYTHE JR. MATTHEW", 305}});
    picker.Open(100);
    // Exactly sixteen characters, the closing blank included, and each has to match for the next
    // to be added.
    for (char c : std::string("WILLOWBY-SMYTHE "))
        ASSERT_TRUE(picker.Type(c)) << c;
    EXPECT_EQ(picker.table().RowSlot(7).text, "WILLOWBY-SMYTHE ");
    // Away from row 7, so that a refill would show by moving the selection back.
    picker.SelectRow(9);
    // A seventeenth character changes nothing, the selection included.
    EXPECT_FALSE(picker.Type('J'));
    EXPECT_EQ(picker.prefix(), "WILLOWBY-SMYTHE ");
    EXPECT_EQ(picker.table().selectedRow(), 9);
}

TEST_F(PersonPickerTest, PagingEmptiesThePrefixAndTypingRecentres) {
    WriteNumbered({{"BAKER TOM", 304}});
    picker.Open(100);
    // Each T has to start from an empty prefix: had a key left the previous one, the search would
    // be for TT, which no name begins with. Keys that only move the selection count too.
    for (PickerKey key : {PickerKey::kUp, PickerKey::kDown, PickerKey::kPageUp,
                          PickerKey::kPageDown, PickerKey::kHome, PickerKey::kEnd}) {
        ASSERT_TRUE(picker.Type('T'));
        ASSERT_EQ(picker.prefix(), "T");
        picker.Press(key);
        EXPECT_EQ(picker.prefix(), "") << static_cast<int>(key);
    }
    // The loop's last End selected the bottom row; this second one scrolls, which gives the offset
    // that typing must reset.
    picker.Press(PickerKey::kEnd);
    ASSERT_NE(picker.table().pagingOffset(), 0);
    ASSERT_TRUE(picker.Type('B'));
    EXPECT_EQ(picker.table().pagingOffset(), 0);
    EXPECT_EQ(picker.table().selectedRow(), 7);
    EXPECT_EQ(picker.table().RowSlot(7).text, Slot("BAKER TOM"));
    EXPECT_EQ(picker.chosen(), std::optional<uint16_t>(304));
}

}  // namespace
}  // namespace racelens::workstation
