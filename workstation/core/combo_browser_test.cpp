/*
 * Fills combo browsers with a table of six horses and checks the order, the selection and the sort
 * toggle after sorting, Backspace and filtering. The horses are numbered 1 to 6 in table order, so
 * the list of numbers that Order returns shows both which lines are left and how they moved. Where
 * a test keeps one browser through several calls, a step starts from the order, toggle and
 * selection that the step before left, so its expected values hold only in that sequence.
 */
#include "core/combo_browser.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "charts.h"

namespace racelens::workstation {
namespace {

// A line with the name at column 5, the other person at 27 and the last
// race's track code at 55, as the browser's lines hold them.
ComboLine Line(uint32_t horse, const std::string& name, const std::string& person,
               const std::string& track, uint16_t day) {
    ComboLine line;
    line.horseNumber = horse;
    line.horseName = name;
    line.text = std::string(60, ' ');
    // As many blanks are replaced as the text has letters, so the line stays 60 characters long
    // and the later columns keep their places. An empty track leaves its column blank.
    line.text.replace(4, name.size(), name);
    line.text.replace(26, person.size(), person);
    line.text.replace(54, track.size(), track);
    // The dated lines share the second part of the key, so their keys differ only by the day, and
    // the order by track has to come from the code in the text.
    line.lastRace = day == kNoDay ? kNoRace : MakeChartKey(day, 0x0420);
    return line;
}

// Ties: two ARCTIC WRENs of the same day, and two BRASS K... of the same
// other person.
ComboTable Horses() {
    ComboTable table;
    table.lines = {
        Line(1, "KESTREL", "dunn ellen", "Aqu", 100),
        Line(2, "ARCTIC WREN", "cross daniel", "Bel", 300),
        Line(3, "MILL POND", "cross daniel", "Aqu", 200),
        Line(4, "ARCTIC WREN", "adams john", "Sar", 300),
        Line(5, "BRASS KNOT", "cross daniel", "", kNoDay),
        Line(6, "BRASS KETTLE", "cross daniel", "Aqu", 200),
    };
    table.selectedRow = 0;
    return table;
}

// Reads the shown lines, so horses hidden by a filter are missing from the result.
std::vector<uint32_t> Order(const ComboBrowser& browser) {
    std::vector<uint32_t> horses;
    for (const ComboLine& line : browser.lines())
        horses.push_back(line.horseNumber);
    return horses;
}

TEST(ComboBrowserTest, FourOrdersWithTies) {
    struct Case {
        const char* what;
        ComboOrder order;
        std::vector<uint32_t> horses;
    };
    // In the order by the other person adams puts 4 first. Among the cross daniel horses ARCTIC
    // comes before BRASS K and MILL PO, and 5 stays before 6 because KNOT and KETTLE differ only
    // after the seventh character.
    const Case cases[] = {
        {"by name; the two ARCTIC WRENs keep their order", ComboOrder::kHorse, {2, 4, 6, 5, 1, 3}},
        {"by the other person, then the name's first 7 letters; BRASS K... keep their order",
         ComboOrder::kHuman,
         {4, 2, 5, 6, 3, 1}},
        {"by track, no last race first, then name", ComboOrder::kTrack, {5, 6, 1, 3, 2, 4}},
        {"newest first, no last race before all; the same day by name from Z to A",
         ComboOrder::kDate,
         {5, 2, 4, 3, 6, 1}},
    };
    for (const Case& c : cases) {
        // A new browser for each case, so that ties fall back to the table's order and not to what
        // an earlier sort left.
        ComboBrowser browser;
        browser.Fill(Horses());
        browser.Sort(c.order);
        EXPECT_EQ(Order(browser), c.horses) << c.what;
    }
}

TEST(ComboBrowserTest, TheSelectedLineStaysSelectedWhereverItMoves) {
    struct Case {
        const char* what;
        int selectedBefore;
        ComboOrder order;
        uint32_t horse;  // the horse selected afterwards
        int selectedAfter;
    };
    // Horse 4 stands in row 3 and moves to row 1, behind horse 2 of the same name; a selection
    // found again by its name could land on row 0 instead.
    const Case cases[] = {
        {"the first line moves down", 0, ComboOrder::kHorse, 1, 4},
        {"the second of two equal names stays itself", 3, ComboOrder::kHorse, 4, 1},
        {"the last line moves up", 5, ComboOrder::kTrack, 6, 1},
        {"no selection stays none", -1, ComboOrder::kDate, 0, -1},
    };
    for (const Case& c : cases) {
        ComboBrowser browser;
        browser.Fill(Horses());
        browser.SelectRow(c.selectedBefore);
        browser.Sort(c.order);
        EXPECT_EQ(browser.selectedRow(), c.selectedAfter) << c.what;
        if (c.selectedAfter >= 0) {
            // Ends the test when nothing is chosen, before the next line would follow a null
            // pointer.
            ASSERT_NE(browser.chosen(), nullptr) << c.what;
            EXPECT_EQ(browser.chosen()->horseNumber, c.horse) << c.what;
        } else {
            EXPECT_EQ(browser.chosen(), nullptr) << c.what;
        }
    }
}

TEST(ComboBrowserTest, BackspaceAlternatesTheFirstTwoOrders) {
    ComboBrowser browser;
    browser.Fill(Horses());
    // Each sort starts from the order the one before left, and equal keys
    // keep that order: the two ARCTIC WRENs, and the two BRASS K... under
    // the other person's order, change places with it.
    struct Step {
        const char* what;
        int choice;  // -1: Backspace; otherwise the radio item chosen
        int toggle;
        std::vector<uint32_t> horses;
    };
    // From toggle 0 or 2 Backspace goes to 1, from 1 or 3 to 0. The BRASS horses show the carried
    // order: 5 before 6 when Human follows Track, but 6 before 5 when it follows the order by
    // name.
    const Step steps[] = {
        {"first Backspace: by the other person", -1, 1, {4, 2, 5, 6, 3, 1}},
        {"second Backspace: by name", -1, 0, {4, 2, 6, 5, 1, 3}},
        {"radio Track", 2, 2, {5, 6, 1, 3, 2, 4}},
        {"Backspace after Track: by the other person", -1, 1, {4, 2, 5, 6, 3, 1}},
        {"radio Date", 3, 3, {5, 4, 2, 3, 6, 1}},
        {"Backspace after Date: by name", -1, 0, {4, 2, 6, 5, 1, 3}},
        {"radio Human", 1, 1, {4, 2, 6, 5, 3, 1}},
        {"radio Human again", 1, 1, {4, 2, 6, 5, 3, 1}},
    };
    for (const Step& s : steps) {
        if (s.choice < 0) {
            browser.Backspace();
        } else {
            // The table's 1, 2 and 3 stand for kHuman, kTrack and kDate, so these steps depend on
            // the numbering of ComboOrder.
            browser.Choose(static_cast<ComboOrder>(s.choice));
        }
        EXPECT_EQ(browser.sortToggle(), s.toggle) << s.what;
        EXPECT_EQ(Order(browser), s.horses) << s.what;
    }
}

TEST(ComboBrowserTest, FillingStartsInFileOrderWithTheToggleAtZero) {
    ComboBrowser browser;
    browser.Fill(Horses());
    // Leaves the toggle at 3 and the lines in date order, so that the second Fill has something to
    // reset.
    browser.Choose(ComboOrder::kDate);
    ComboTable again = Horses();
    again.selectedRow = 2;
    browser.Fill(again);
    EXPECT_EQ(browser.sortToggle(), 0);
    EXPECT_EQ(Order(browser), (std::vector<uint32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(browser.selectedRow(), 2);
}

TEST(ComboBrowserTest, FiltersNarrowTheSortedList) {
    ComboTable table = Horses();
    for (const size_t colt : {1, 3, 5})
        table.lines[colt].sexMark = true;  // horses 2, 4 and 6
    // Horse 3 has no sexMark: the colts box hides it, so it cannot take over the selection there,
    // while the fillies box shows it and it can.
    table.reference.followedHorse = 3;
    ComboBrowser browser;
    browser.Fill(table);
    auto selected = [&browser] {
        return browser.chosen() != nullptr ? browser.chosen()->horseNumber : 0u;
    };

    browser.SelectRow(1);  // horse 2
    browser.SetFilter(ComboFilter::kColts, true);
    EXPECT_EQ(Order(browser), (std::vector<uint32_t>{2, 4, 6}));
    EXPECT_EQ(selected(), 2u) << "a shown line stays selected";
    EXPECT_EQ(browser.allLines(), 6u);

    browser.SelectRow(2);  // horse 6
    browser.Choose(ComboOrder::kTrack);
    EXPECT_EQ(Order(browser), (std::vector<uint32_t>{6, 2, 4}));
    EXPECT_EQ(selected(), 6u) << "the sort keeps the selection in the shown list";

    browser.ResetFilters();
    EXPECT_EQ(Order(browser), (std::vector<uint32_t>{5, 6, 1, 3, 2, 4}))
        << "hidden lines come back sorted";
    EXPECT_EQ(selected(), 6u);

    browser.SelectRow(0);  // horse 5, a filly
    // The order by track leaves 6, 2, 4 shown, and the middle one of these is horse 2.
    browser.SetFilter(ComboFilter::kColts, true);
    EXPECT_EQ(selected(), 2u) << "hidden, and the followed horse too: the middle line";
    // Horse 2 is still selected when this box is cleared; being a colt, it is then hidden by the
    // fillies box, and the selection passes to horse 3.
    browser.SetFilter(ComboFilter::kColts, false);
    browser.SetFilter(ComboFilter::kFillies, true);
    EXPECT_EQ(Order(browser), (std::vector<uint32_t>{5, 1, 3}));
    EXPECT_EQ(selected(), 3u) << "hidden: the followed horse's line";

    // The toggle stood at 2 from the order by track, so Backspace takes it to 1.
    browser.Backspace();  // by the other person, among the fillies
    EXPECT_EQ(Order(browser), (std::vector<uint32_t>{5, 3, 1}));
    EXPECT_EQ(selected(), 3u);

    browser.SetFilter(ComboFilter::kYear2, true);  // no two-year-olds
    EXPECT_TRUE(browser.empty());
    EXPECT_EQ(browser.chosen(), nullptr);
    browser.Choose(ComboOrder::kDate);
    EXPECT_EQ(browser.sortToggle(), 1) << "an empty shown list does not sort";
    browser.ResetFilters();
    // The whole list is back in the order by the other person, with 5 still before 6 from the
    // order by track; the date order chosen meanwhile left no trace.
    EXPECT_EQ(Order(browser), (std::vector<uint32_t>{4, 2, 5, 6, 3, 1}));
    EXPECT_NE(browser.chosen(), nullptr);
}

TEST(ComboBrowserTest, EmptyAndSingleLists) {
    ComboBrowser empty;
    empty.Fill({});
    empty.Backspace();
    empty.Choose(ComboOrder::kTrack);
    // With no lines neither Backspace nor Choose moves the toggle from 0.
    EXPECT_EQ(empty.sortToggle(), 0);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(empty.chosen(), nullptr);

    ComboBrowser one;
    ComboTable table;
    table.lines = {Line(9, "LONE STAR", "dunn ellen", "Aqu", 5)};
    table.selectedRow = 0;
    one.Fill(table);
    for (const ComboOrder order :
         {ComboOrder::kHorse, ComboOrder::kHuman, ComboOrder::kTrack, ComboOrder::kDate}) {
        one.Sort(order);
        EXPECT_EQ(one.selectedRow(), 0);
    }
    // Row 1 is one past the end of a single line, and such a row clears the selection instead of
    // leaving it at 0.
    one.SelectRow(1);
    EXPECT_EQ(one.selectedRow(), -1);
}

}  // namespace
}  // namespace racelens::workstation
