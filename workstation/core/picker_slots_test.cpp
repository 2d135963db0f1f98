/*
 * Checks the slot table against a made-up index whose entries spell their own position, so that an
 * expected text such as P993 tells which position a row reached. The tests cover which positions
 * Fill reads, what filler slots keep, how keys scroll up to the bounds, what Press returns and
 * which table sizes the constructor refuses. Tests that press keys fill the table first and select
 * a row afterwards, since Fill puts the selection back on row 7.
 */
#include "core/picker_slots.h"

#include <gtest/gtest.h>

#include <vector>

namespace racelens::workstation {
namespace {

// Slots read as "P" and their position, numbered with the low bits of it.
struct FakeIndex {
    // Positions in the order Fill asked for them. Fill goes from the lowest offset up, so front
    // and back are the lowest and highest position read.
    std::vector<int64_t> read;
    ReadPickerSlot reader() {
        // The lambda holds this, so the FakeIndex must outlive the reader and stay where it is.
        return [this](int64_t position, PickerSlot& slot) {
            read.push_back(position);
            slot.text = "P" + std::to_string(position);
            slot.number = static_cast<uint16_t>(position);
        };
    }
};

TEST(PickerSlotsTest, FillReadsOnlyPositionsTheIndexHolds) {
    struct Case {
        const char* what;
        int slots;
        int64_t centre;
        int64_t positions;
        int64_t firstRead;  // the first and last positions read
        int64_t lastRead;
        std::string row0;
        std::string row7;
        std::string row14;
    };
    // With 127 slots around position 1 the table spans positions -62 to 64, so reading starts at 1
    // and ends at 64. Row 0 stands 7 before the centre, at -6, and shows filler; row 14 stands 7
    // after it, at 8. The last case needs 64-bit positions: its centre is the largest signed
    // 32-bit value, and reading ends 100 past it, where the index ends, not 127 past it.
    const Case cases[] = {
        {"centre at the first record", kPersonPickerSlots, 1, 500, 1, 64, "@@@", "P1", "P8"},
        {"centre at the last record", kHorsePickerSlots, 500, 500, 373, 500, "P493", "P500", "@@@"},
        {"index smaller than the table", kHorsePickerSlots, 2, 3, 1, 3, "@@@", "P2", "@@@"},
        {"middle of a large index", kHorsePickerSlots, 1000, 5000, 873, 1127, "P993", "P1000",
         "P1007"},
        {"positions past 31 bits", kHorsePickerSlots, 0x7FFFFFFF, int64_t{0x7FFFFFFF} + 100,
         0x7FFFFFFF - 127, int64_t{0x7FFFFFFF} + 100, "P2147483640", "P2147483647", "P2147483654"},
    };
    for (const Case& c : cases) {
        PickerSlots slots(c.slots, "@@@");
        FakeIndex index;
        slots.Fill(c.centre, c.positions, index.reader());
        ASSERT_FALSE(index.read.empty()) << c.what;
        EXPECT_EQ(index.read.front(), c.firstRead) << c.what;
        EXPECT_EQ(index.read.back(), c.lastRead) << c.what;
        for (int64_t p : index.read) {
            EXPECT_GE(p, 1) << c.what;
            EXPECT_LE(p, c.positions) << c.what;
        }
        EXPECT_EQ(slots.pagingOffset(), 0) << c.what;
        EXPECT_EQ(slots.selectedRow(), 7) << c.what;
        EXPECT_EQ(slots.RowSlot(0).text, c.row0) << c.what;
        EXPECT_EQ(slots.RowSlot(7).text, c.row7) << c.what;
        EXPECT_EQ(slots.RowSlot(14).text, c.row14) << c.what;
    }
}

TEST(PickerSlotsTest, FillerSlotsKeepTheirNumberAndCannotBeChosen) {
    PickerSlots slots(kPersonPickerSlots, std::string(16, '@'));
    FakeIndex index;
    slots.Fill(100, 1000, index.reader());
    // Offset -63 from centre 100 is position 37, and the reader numbers a slot by its position.
    EXPECT_EQ(slots.SlotAt(-63).number, 37);
    // Refilled at the start of the index: the slot's position is now 0.
    slots.Fill(63, 1000, index.reader());
    EXPECT_TRUE(slots.SlotAt(-63).filler);
    EXPECT_EQ(slots.SlotAt(-63).text, std::string(16, '@'));
    EXPECT_EQ(slots.SlotAt(-63).number, 37);
    EXPECT_EQ(slots.SlotAt(-62).text, "P1");

    slots.Fill(1, 1000, index.reader());
    // Row 6 is one before the centre, so position 0, which is filler; row 7 is position 1 itself.
    slots.SelectRow(6);
    EXPECT_FALSE(slots.CanChoose());
    slots.SelectRow(7);
    EXPECT_TRUE(slots.CanChoose());
    EXPECT_EQ(slots.SelectedSlot().text, "P1");
}

TEST(PickerSlotsTest, KeysPageAtTheBoundsOfTheTable) {
    struct Case {
        const char* what;
        int slots;
        int startRow;
        std::vector<PickerKey> keys;
        int offset;  // paging offset afterwards
        int row;     // selected row afterwards
        std::string row0;
        std::string row14;
    };
    using K = PickerKey;
    // More presses than the bounds allow: 60 against 56 for a person picker, and 130 against 120
    // for the horse picker.
    const std::vector<PickerKey> sixtyDowns(60, K::kDown);
    const std::vector<PickerKey> manyUps(130, K::kUp);
    // Row 0 shows position 1000 + offset - 7 and row 14 shows 1000 + offset + 7: at offset -120
    // these are 873 and 887. The last case presses Page Up 15 times; 14 presses of four steps
    // reach -56, and the fifteenth finds no room.
    const Case cases[] = {
        {"Up on a middle row only moves the selection",
         kHorsePickerSlots,
         5,
         {K::kUp},
         0,
         4,
         "P993",
         "P1007"},
        {"Up on the top row scrolls by one",
         kHorsePickerSlots,
         0,
         {K::kUp},
         -1,
         0,
         "P992",
         "P1006"},
        {"Down on the bottom row of a person picker stops after 56 steps", kPersonPickerSlots, 14,
         sixtyDowns, 56, 14, "P1049", "P1063"},
        {"Up on the top row stops at the lower bound", kHorsePickerSlots, 0, manyUps, -120, 0,
         "P873", "P887"},
        {"Page Down on row 3 selects the bottom row without scrolling",
         kHorsePickerSlots,
         3,
         {K::kPageDown},
         0,
         14,
         "P993",
         "P1007"},
        {"a second Page Down scrolls by four",
         kHorsePickerSlots,
         3,
         {K::kPageDown, K::kPageDown},
         4,
         14,
         "P997",
         "P1011"},
        {"Page Up on the top row scrolls by four",
         kPersonPickerSlots,
         0,
         {K::kPageUp},
         -4,
         0,
         "P989",
         "P1003"},
        {"Home on the top row shows the first slots",
         kHorsePickerSlots,
         0,
         {K::kHome},
         -120,
         0,
         "P873",
         "P887"},
        {"Home on a middle row first selects the top row",
         kHorsePickerSlots,
         7,
         {K::kHome},
         0,
         0,
         "P993",
         "P1007"},
        {"Home twice from a middle row",
         kHorsePickerSlots,
         7,
         {K::kHome, K::kHome},
         -120,
         0,
         "P873",
         "P887"},
        {"End on the bottom row shows the last slots",
         kHorsePickerSlots,
         14,
         {K::kEnd},
         120,
         14,
         "P1113",
         "P1127"},
        {"End then Down stays at the upper bound",
         kPersonPickerSlots,
         14,
         {K::kEnd, K::kDown},
         56,
         14,
         "P1049",
         "P1063"},
        {"Page Up near the bound stops at it",
         kPersonPickerSlots,
         0,
         {K::kPageUp, K::kPageUp, K::kPageUp, K::kPageUp, K::kPageUp, K::kPageUp, K::kPageUp,
          K::kPageUp, K::kPageUp, K::kPageUp, K::kPageUp, K::kPageUp, K::kPageUp, K::kPageUp,
          K::kPageUp},
         -56,
         0,
         "P937",
         "P951"},
    };
    for (const Case& c : cases) {
        PickerSlots slots(c.slots, "@");
        FakeIndex index;
        // The index reaches far past both ends of the table, so no slot is filler and the bounds
        // alone stop the window.
        slots.Fill(1000, 100000, index.reader());
        slots.SelectRow(c.startRow);
        for (PickerKey key : c.keys)
            slots.Press(key);
        EXPECT_EQ(slots.pagingOffset(), c.offset) << c.what;
        EXPECT_EQ(slots.selectedRow(), c.row) << c.what;
        EXPECT_EQ(slots.RowTexts().front(), c.row0) << c.what;
        EXPECT_EQ(slots.RowTexts().back(), c.row14) << c.what;
    }
}

TEST(PickerSlotsTest, PressTellsWhetherTheWindowMoved) {
    PickerSlots slots(kHorsePickerSlots, "@");
    FakeIndex index;
    slots.Fill(1000, 100000, index.reader());
    slots.SelectRow(3);
    // From row 3 the first press only selects row 14; the second scrolls four steps. Up then
    // leaves row 14 for row 13, and the window stays.
    EXPECT_FALSE(slots.Press(PickerKey::kPageDown));
    EXPECT_TRUE(slots.Press(PickerKey::kPageDown));
    EXPECT_FALSE(slots.Press(PickerKey::kUp));
    // Refilling starts the window over.
    slots.Fill(1000, 100000, index.reader());
    EXPECT_EQ(slots.pagingOffset(), 0);
    EXPECT_EQ(slots.selectedRow(), 7);
}

TEST(PickerSlotsTest, RefusesAnEvenOrTooSmallTable) {
    // 254 is refused for being even; 13 is odd but fewer than the 15 rows.
    EXPECT_THROW(PickerSlots(254, "@"), std::invalid_argument);
    EXPECT_THROW(PickerSlots(13, "@"), std::invalid_argument);
}

}  // namespace
}  // namespace racelens::workstation
