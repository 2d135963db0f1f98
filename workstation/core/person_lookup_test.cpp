/*
 * Runs RunPersonView against real database files written to a temporary folder, with scripted
 * windows standing in for the two modal ones. The fixture writes the files, starts the database on
 * them and puts a known horse in current; a test then sets the answers for picker and browser and
 * runs one view. The windows keep what they were shown, the glass keeps the names it was asked to
 * look up, and current shows what the view left behind, so the checks read those three.
 */
#include "core/person_lookup.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/combo_browser.h"
#include "core/current_horse.h"
#include "core/person_picker.h"
#include "core/racing_database.h"
#include "io_error.h"
#include "temp_folder.h"
#include "testing/recording_glass.h"
#include "testing/test_database.h"
#include "writer.h"

namespace racelens::workstation {
namespace {

using testing::Day;

// Windows that answer as a test tells them, and keep what they were shown.
struct ScriptedWindows : PersonViewWindows {
    // Both answers start as Cancel, so a test that expects no browser need not script one.
    std::function<bool(PersonPicker&)> pick = [](PersonPicker&) { return false; };
    std::function<bool(ComboBrowser&)> browse = [](ComboBrowser&) { return false; };
    std::vector<PersonKind> picked;
    // Noted before pick runs, since the answer may page the table. Row 7 is the row that holds the
    // person the picker is centred on.
    std::vector<uint16_t> pickerRow7;  // the person the picker opened on
    std::vector<ComboCaptions> captions;
    // Copies of the names, one list for each time the browser was shown; the size of the outer
    // vector therefore counts the browsers.
    std::vector<std::vector<std::string>> browsed;  // the browser's horses when it opened

    bool PickPerson(PersonKind kind, PersonPicker& picker) override {
        picked.push_back(kind);
        pickerRow7.push_back(picker.table().RowSlot(7).number);
        return pick(picker);
    }
    bool Browse(ComboBrowser& browser, const ComboCaptions& c) override {
        captions.push_back(c);
        std::vector<std::string> names;
        for (const ComboLine& line : browser.lines())
            names.push_back(line.horseName);
        browsed.push_back(names);
        return browse(browser);
    }
};

// ASHBY THOMAS (1) trains three horses, one with a 22-character name;
// BELL MARGARET (2) trains none. DUNN ELLEN (2) rides two of them.
dbwriter::DatabaseDescription Stables() {
    dbwriter::DatabaseDescription db;
    db.horses = {{"ARCTIC WREN", 1, 1, 1, 36},
                 {"BRASS LANTERN GLOWINGS", 2, 1, 2, 35},
                 {"BRASS LANTERN GLOWS", 3, 1, 2, 37}};
    // The explicit empty list gives BELL MARGARET a browser without lines, which the empty-list
    // case needs.
    db.trainers = {{"ASHBY THOMAS", 1},
                   {"BELL MARGARET", 2, false, std::vector<uint32_t>{}},
                   {"CARTER JOAN", 3}};
    db.jockeys = {{"CROSS DANIEL", 1}, {"DUNN ELLEN", 2}};
    dbwriter::RaceDescription race;
    race.day = Day(2020, 3, 2);
    // Horse, trainer and jockey of each starter, matching the numbers in the horse records above:
    // trainer 1 throughout, jockey 2 on horses 2 and 3.
    race.starters = {{1, 1, 1}, {2, 1, 2}, {3, 1, 2}};
    db.races = {race};
    return db;
}

class PersonViewTest : public ::testing::Test {
  protected:
    // Can be called again in one test, provided the database was closed in between: it rewrites
    // the files in the same folder and puts current back to trainer 1 and jockey 1.
    void Open(const dbwriter::DatabaseDescription& db = Stables()) {
        dbwriter::WriteDatabase(folder.path(), db);
        StartDatabase(database, folder.path(), Day(2020, 3, 20));
        current = CurrentHorse{"ARCTIC WREN", 1, 1, 1};
    }
    void Run(PersonKind kind) {
        // Each picker is tied to its own person files, so the picker has to match the kind; the
        // browser is shared.
        PersonPicker& picker = kind == PersonKind::kTrainer ? trainerPicker : jockeyPicker;
        RunPersonView({database, current, glass, windows}, kind, picker, browser);
    }
    // The picker's answer: OK on the row of person number.
    static std::function<bool(PersonPicker&)> ChooseRowOf(uint16_t number) {
        // Only the visible rows are searched. Opened on trainer 1, row 7 holds trainer 1 and row 9
        // trainer 3. A person outside the window would leave the selection on row 7, so the wanted
        // person has to stand near the current one.
        return [number](PersonPicker& picker) {
            for (int r = 0; r < PickerSlots::kRows; ++r) {
                if (!picker.table().RowSlot(r).filler && picker.table().RowSlot(r).number == number)
                    picker.SelectRow(r);
            }
            return true;
        };
    }
    // Rows count from 0: row 1 is the second horse listed.
    static std::function<bool(ComboBrowser&)> ChooseLine(int row) {
        return [row](ComboBrowser& b) {
            b.SelectRow(row);
            return true;
        };
    }

    racelens::testing::TempFolder folder;
    // Declared before the pickers, which are built on references to its trainers and jockeys. They
    // are built while it is still closed; Open has to run before a picker reads anything.
    RacingDatabase database;
    CurrentHorse current;
    TextScreen screen;
    testing::RecordingGlass glass{screen};
    ScriptedWindows windows;
    PersonPicker trainerPicker{database.trainers};
    PersonPicker jockeyPicker{database.jockeys};
    ComboBrowser browser;
};

TEST_F(PersonViewTest, TheChosenHorseIsLookedUpByItsWholeName) {
    Open();
    // A name left over from an earlier hand-over: the view drops it before the picker shows, and
    // the checks below see the new name in its place.
    current.HandOverForNextLookup("ARCTIC WREN");
    windows.pick = ChooseRowOf(1);
    windows.browse = ChooseLine(1);
    Run(PersonKind::kTrainer);
    EXPECT_EQ(windows.pickerRow7, std::vector<uint16_t>{1});
    ASSERT_EQ(windows.captions.size(), 1u);
    // The picker's slot text is 16 characters, so the 12 letters and blank of the name carry four
    // blanks into the captions.
    EXPECT_EQ(windows.captions[0].title, "Trainer =  ASHBY THOMAS    ");
    EXPECT_EQ(windows.captions[0].humanLabel, "Trainer Combos");
    EXPECT_EQ(windows.captions[0].humanName, "ASHBY THOMAS    ");
    EXPECT_EQ(windows.captions[0].otherKind, "Jockey");
    EXPECT_EQ(windows.browsed[0], (std::vector<std::string>{"ARCTIC WREN", "BRASS LANTERN GLOWINGS",
                                                            "BRASS LANTERN GLOWS"}));
    // Its line shows "BRASS LANTERN GLOWIN", which begins both long names.
    EXPECT_EQ(glass.lookUps, std::vector<std::string>{"BRASS LANTERN GLOWINGS"});
    EXPECT_EQ(current.name, "BRASS LANTERN GLOWINGS");
    EXPECT_TRUE(current.NameHandedOver());
    EXPECT_EQ(current.trainerNumber, 1);
}

// Every case ends without a lookup; they differ in whether the browser was shown and whether the
// chosen person was stored.
TEST_F(PersonViewTest, WhatEachWayOutLeaves) {
    struct Case {
        const char* what;
        PersonKind kind;
        std::function<bool(PersonPicker&)> pick;
        std::function<bool(ComboBrowser&)> browse;
        size_t browsed;  // browsers shown
        uint16_t trainer;
        uint16_t jockey;
    };
    const auto cancel = [](ComboBrowser&) { return false; };
    // Row -1 takes the selection away, so the browser closes with OK on three lines and still has
    // no chosen line.
    const auto okWithoutSelection = [](ComboBrowser& b) {
        b.SelectRow(-1);
        return true;
    };
    // Each case begins with trainer 1 and jockey 1, so a 2 or 3 in the last two columns is a
    // number the view stored.
    const Case cases[] = {
        {"picker cancelled: nothing changes", PersonKind::kTrainer,
         [](PersonPicker&) { return false; }, cancel, 0, 1, 1},
        {"picker OK on a filler row: nothing changes", PersonKind::kTrainer,
         [](PersonPicker& p) {
             p.SelectRow(0);  // the current trainer stands at position 1
             return true;
         },
         cancel, 0, 1, 1},
        {"browser cancelled: the chosen trainer stays", PersonKind::kTrainer, ChooseRowOf(3),
         cancel, 1, 3, 1},
        {"OK on an empty list chooses nothing", PersonKind::kTrainer, ChooseRowOf(2),
         [](ComboBrowser&) { return true; }, 1, 2, 1},
        {"OK without a selected line chooses nothing", PersonKind::kTrainer, ChooseRowOf(1),
         okWithoutSelection, 1, 1, 1},
        {"jockey's browser cancelled: the chosen jockey stays", PersonKind::kJockey, ChooseRowOf(2),
         cancel, 1, 1, 2},
    };
    for (const Case& c : cases) {
        Open();
        // Fresh windows, or the lists kept from the case before would be counted again.
        windows = ScriptedWindows{};
        windows.pick = c.pick;
        windows.browse = c.browse;
        Run(c.kind);
        EXPECT_EQ(windows.browsed.size(), c.browsed) << c.what;
        EXPECT_EQ(current.trainerNumber, c.trainer) << c.what;
        EXPECT_EQ(current.jockeyNumber, c.jockey) << c.what;
        EXPECT_EQ(current.name, "ARCTIC WREN") << c.what;
        EXPECT_FALSE(current.NameHandedOver()) << c.what;
        // The glass is not renewed between cases, so this also covers the cases before.
        EXPECT_TRUE(glass.lookUps.empty()) << c.what;
        // The next pass writes the same files again and starts the database anew.
        database.Close();
    }
}

TEST_F(PersonViewTest, TheJockeyView) {
    Open();
    // Differs from trainer number 1, so a 2 in row 7 shows that the picker opened on the jockey's
    // number.
    current.jockeyNumber = 2;
    windows.pick = ChooseRowOf(2);
    windows.browse = ChooseLine(0);
    Run(PersonKind::kJockey);
    EXPECT_EQ(windows.picked, std::vector<PersonKind>{PersonKind::kJockey});
    EXPECT_EQ(windows.pickerRow7, std::vector<uint16_t>{2});
    ASSERT_EQ(windows.captions.size(), 1u);
    EXPECT_EQ(windows.captions[0].title, "Jockey =  DUNN ELLEN      ");
    EXPECT_EQ(windows.captions[0].humanLabel, "Jockey Combos");
    EXPECT_EQ(windows.captions[0].otherKind, "Trainer");
    EXPECT_EQ(windows.browsed[0],
              (std::vector<std::string>{"BRASS LANTERN GLOWINGS", "BRASS LANTERN GLOWS"}));
    EXPECT_EQ(glass.lookUps, std::vector<std::string>{"BRASS LANTERN GLOWINGS"});
    EXPECT_EQ(current.jockeyNumber, 2);
}

TEST_F(PersonViewTest, AListThatCannotBeReadLeavesTheCurrentHorse) {
    // Written here and not through Open, because the file must be cut before the database starts
    // on it. The 12 bytes left hold records 0 to 2 of four bytes each.
    dbwriter::WriteDatabase(folder.path(), Stables());
    // Barn.MAP ends before trainer 3's record.
    std::filesystem::resize_file(folder.path() + "Barn.MAP", 3 * 4);
    StartDatabase(database, folder.path(), Day(2020, 3, 20));
    current = CurrentHorse{"ARCTIC WREN", 1, 1, 1};
    windows.pick = ChooseRowOf(3);
    EXPECT_THROW(Run(PersonKind::kTrainer), IoError);
    // The view stores the person only after the browser is filled, so a failed read leaves the old
    // number.
    EXPECT_EQ(current.trainerNumber, 1);
    EXPECT_TRUE(windows.browsed.empty());
}

}  // namespace
}  // namespace racelens::workstation
