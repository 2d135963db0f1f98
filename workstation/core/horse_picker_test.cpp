/*
 * Checks the picker against index files written for each test with nine horses. One test follows
 * names from the index into rows, another patches the header's counts to see that reading stops at
 * the records present, and the last trims padded names. Some false counts are refused when the
 * files are opened; the others must be limited by HorseIndexPositions.
 */
#include "core/horse_picker.h"

#include <gtest/gtest.h>

#include "io_error.h"

#include "horses.h"
#include "temp_folder.h"
#include "writer.h"

namespace racelens::workstation {
namespace {

const std::string kFiller(31, '\x7F');

class HorsePickerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dbwriter::DatabaseDescription db;
        for (uint32_t n = 1; n <= 9; ++n)
            db.horses.push_back({std::string("HORSE ") + static_cast<char>('A' + n - 1), n});
        dbwriter::WriteHorseFiles(folder.path(), db);
    }
    // Overwrites just the first 8 bytes of the index, where the two run counts stand; the rest of
    // the header and the names stay as written.
    void Counts(int32_t n1, int32_t n2) {
        Record32 header{};
        horse_index_header::FirstRunCount::Put(header, n1);
        horse_index_header::SecondRunCount::Put(header, n2);
        dbwriter::PatchFile(folder.path() + "HORSE.IDX", 0, {header.begin(), header.begin() + 8});
    }

    racelens::testing::TempFolder folder;
    Horses horses;
};

TEST_F(HorsePickerTest, SlotsHoldTheIndexNamesAroundThePlace) {
    horses.OpenHorseFiles(folder.path());
    PickerSlots slots = MakeHorsePickerSlots();
    // Position 3 lands in row 7, so a row shows the position four below its number. Row 5 is
    // position 1 and row 13 position 9, the two ends; rows 4 and 14 fall outside and keep the
    // filler.
    FillHorsePicker(slots, horses, 3);
    // Seven letters and 17 spaces make the 24 characters a slot shows.
    EXPECT_EQ(slots.RowSlot(7).text, "HORSE C" + std::string(17, ' '));
    EXPECT_EQ(slots.RowSlot(5).text, "HORSE A" + std::string(17, ' '));
    EXPECT_EQ(slots.RowSlot(4).text, kFiller);
    EXPECT_EQ(slots.RowSlot(13).text, "HORSE I" + std::string(17, ' '));
    EXPECT_EQ(slots.RowSlot(14).text, kFiller);
    EXPECT_EQ(PickedHorseName(slots.RowSlot(7)), "HORSE C");
}

TEST_F(HorsePickerTest, CountsPastTheFileReadNothingPastIt) {
    struct Case {
        const char* what;
        int32_t n1;
        int32_t n2;
        int64_t positions;
        bool refusedAtOpen;  // counts past what the format addresses are damage
    };
    // The files hold nine names, so larger counts that still open give 9, while a smaller count of
    // 4 is respected.
    const Case cases[] = {
        {"counts as written", 9, 0, 9, false},
        {"a first run past the file", 500000, 0, 9, false},
        {"a second run past the file", 9, 500000, 9, false},
        {"a second run past the format", 9, 0x7FFFFFFF, 0, true},
        {"counts that overflow 32 bits together", 0x7FFFFFFF, 0x7FFFFFFF, 0, true},
        {"fewer than the file holds", 4, 0, 4, false},
        {"negative counts", -5, -7, 0, true},
    };
    for (const Case& c : cases) {
        // Each case replaces both counts, so nothing carries over from the case before.
        Counts(c.n1, c.n2);
        if (c.refusedAtOpen) {
            EXPECT_THROW(horses.OpenHorseFiles(folder.path()), IoError) << c.what;
            continue;
        }
        horses.OpenHorseFiles(folder.path());
        EXPECT_EQ(HorseIndexPositions(horses), c.positions) << c.what;
        PickerSlots slots = MakeHorsePickerSlots();
        EXPECT_NO_THROW(FillHorsePicker(slots, horses, 5)) << c.what;
        // The centre, position 5, is read only when the index holds it.
        EXPECT_EQ(slots.RowSlot(7).filler, c.positions < 5) << c.what;
        // Closed so that the next case opens the files again and reads its own counts.
        horses.CloseHorseFiles();
    }
}

TEST(PickedHorseNameTest, TrailingSpacesGo) {
    struct Case {
        const char* what;
        std::string text;
        std::string name;
    };
    // The last case has no character other than a space, where the search finds nothing and the
    // name must be empty.
    const Case cases[] = {
        {"a padded name", "ALPHA BRAVO" + std::string(13, ' '), "ALPHA BRAVO"},
        {"a full name", std::string(24, 'Z'), std::string(24, 'Z')},
        {"inner spaces stay", "A  B  ", "A  B"},
        {"all spaces", std::string(24, ' '), ""},
    };
    for (const Case& c : cases) {
        PickerSlot slot;
        slot.text = c.text;
        EXPECT_EQ(PickedHorseName(slot), c.name) << c.what;
    }
}

}  // namespace
}  // namespace racelens::workstation
