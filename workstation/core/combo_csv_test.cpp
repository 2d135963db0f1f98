/*
 * Checks the CSV text of the list and of the records by reading it back with a small parser, so
 * that the expected tables hold plain fields and not quoted ones. The parser undoes quoting but
 * not the change to UTF-8, which is why expected names outside ASCII are given as UTF-8 bytes. How
 * a single field is quoted is compared directly with CsvField's result, since a parser would
 * accept needless quotes as well.
 */
#include "core/combo_csv.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "charts.h"
#include "utilities.h"

namespace racelens::workstation {
namespace {

// RFC 4180 read back, written here step by step: fields split at commas
// outside quotes, doubled quotes inside them, records at CR LF.
std::vector<std::vector<std::string>> ReadCsv(const std::string& text) {
    // Starts with one row of one empty field, so that the loop has a string to add to from the
    // first character on.
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Taken anew for each character, because adding a field or a row may move the vectors'
        // storage and leave an older reference dangling.
        std::string& field = rows.back().back();
        if (quoted) {
            // The pair is tested before the single quote; otherwise the first of two quotes would
            // end the field.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().emplace_back();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // Steps over the LF. A CR without an LF behind it falls through to the last branch and
            // stays in the field.
            ++i;
            // The 1 is the size of the new row: one empty field, ready for the next character.
            rows.emplace_back(1);
        } else {
            field += c;
        }
    }
    // The CR LF that ends the last record has opened a row that nothing fills; without this the
    // row count would be one too high.
    if (rows.back().size() == 1 && rows.back()[0].empty()) rows.pop_back();
    return rows;
}

ComboLine Line(const std::string& name, const std::string& other, uint8_t age, bool colt,
               ChartKey lastRace, ComboFigures figures) {
    // The line's text stays unset, since ComboListCsv builds its row from the separate fields.
    ComboLine line;
    line.horseName = name;
    line.otherName = other;
    line.age = age;
    line.sexMark = colt;
    line.lastRace = lastRace;
    line.figures = figures;
    return line;
}

TEST(ComboCsvTest, TheShownListReadsBack) {
    // 2 March 2020, race 5 at Aqueduct (track 2), third.
    const ChartKey aqueduct =
        MakeChartKey(DateToDay(3, 2, 2020), 2, 5, 3);
    // The figures are wins, starts, personWins and inTheMoney. In the first line the 3 wins with
    // anyone appear nowhere in the row, while 1 and 4 of 6 starts give 16.7 and 66.7. The age 246
    // leaves the age column empty.
    const std::vector<ComboLine> lines = {
        Line("ARCTIC, WREN", "CROSS \"DANNY\" DANIEL", 3, true, aqueduct, {3, 6, 1, 4}),
        Line("\"QUOTED\"", "", 5, false, kNoRace, {0, 0, 0, 0}),
        Line("EMBER GLOW", "DUNN ELLEN", 246, true, kNoRace, {0, 3, 0, 0}),
        // Code page 437: an e acute and the house character.
        Line("CAF\x82 \x7F", "A\nB", 4, false, aqueduct, {1, 1, 1, 1}),
    };
    const auto rows = ReadCsv(ComboListCsv(lines, PersonKind::kTrainer));
    using Row = std::vector<std::string>;
    // No starts give empty percentages, but three starts without a win give 0.0.
    const std::vector<Row> expected = {
        {"horse", "age", "sex", "jockey", "last race date", "track", "race", "position", "starts",
         "wins", "win %", "in the money %"},
        {"ARCTIC, WREN", "3", "colt", "CROSS \"DANNY\" DANIEL", "2020-03-02", "Aqu", "5", "3", "6",
         "1", "16.7", "66.7"},
        {"\"QUOTED\"", "5", "mare", "", "", "", "", "", "0", "0", "", ""},
        {"EMBER GLOW", "", "colt", "DUNN ELLEN", "", "", "", "", "3", "0", "0.0", "0.0"},
        {"CAF\xC3\xA9 \xE2\x8C\x82", "4", "filly", "A\nB", "2020-03-02", "Aqu", "5", "3", "1", "1",
         "100.0", "100.0"},
    };
    // A wrong number of rows ends the test here, before the loop could index past the end of
    // expected.
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], expected[i]) << "row " << i;
}

TEST(ComboCsvTest, TheSexWordFollowsTheAge) {
    struct Case {
        const char* what;
        uint8_t age;
        bool sexMark;
        const char* word;
    };
    // Ages 4 and 5 stand on either side of the lower limit, and 250 lies past the upper one, where
    // the young words return.
    const Case cases[] = {
        {"a two-year-old colt", 2, true, "colt"},
        {"a four-year-old filly", 4, false, "filly"},
        {"a five-year-old horse", 5, true, "horse"},
        {"a five-year-old mare", 5, false, "mare"},
        {"a seven-year-old horse", 7, true, "horse"},
        {"a ten-year-old mare", 10, false, "mare"},
        {"a foaling year after this one, a filly", 250, false, "filly"},
    };
    for (const Case& c : cases) {
        const auto rows = ReadCsv(
            ComboListCsv({Line("A", "B", c.age, c.sexMark, kNoRace, {})}, PersonKind::kTrainer));
        ASSERT_EQ(rows.size(), 2u) << c.what;
        // Row 0 is the header, and field 2 is the sex column.
        EXPECT_EQ(rows[1][2], c.word) << c.what;
    }
}

TEST(ComboCsvTest, AJockeysListNamesTheTrainers) {
    // An empty list still writes its header row, which is all this test needs.
    const auto rows = ReadCsv(ComboListCsv({}, PersonKind::kJockey));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][3], "trainer");
}

TEST(ComboCsvTest, TheRecordsOfBothSummaryLinesSayWhatTheyCount) {
    using Row = std::vector<std::string>;
    const Row header = {"counts", "boxes", "horses", "starts", "wins", "win %", "in the money %"};
    ComboFilters boxes;
    // Two boxes that judge the horse, fillies and maiden, and two that judge the race, so the row
    // of the whole record has something to leave out.
    boxes.Set(ComboFilter::kFillies, true);
    boxes.Set(ComboFilter::kTurf, true);
    boxes.Set(ComboFilter::kHuman, true);
    boxes.Set(ComboFilter::kWin0, true);
    struct Case {
        const char* what;
        PersonKind kind;
        ComboFilters filters;
        std::vector<Row> rows;
    };
    const Case cases[] = {
        {"a trainer's, no box", PersonKind::kTrainer, ComboFilters(),
         {header,
          {"starts with this trainer of the listed horses, 30 newest races", "none", "2", "6", "1",
           "16.7", "50.0"},
          {"all starts with this trainer in the database", "none", "9", "40", "0", "0.0", "25.0"}}},
        {"a jockey's: the horse boxes do not choose the whole record", PersonKind::kJockey, boxes,
         {header,
          {"starts with this jockey of the listed horses, 30 newest races",
           "fillies turf trainer maiden", "2", "6", "1", "16.7", "50.0"},
          {"all starts with this jockey in the database", "turf trainer", "9", "40", "0", "0.0",
           "25.0"}}},
    };
    for (const Case& c : cases) {
        // The summaries are horses, starts, wins and inTheMoney: 1 and 3 of 6 give 16.7 and 50.0,
        // and 0 and 10 of 40 give 0.0 and 25.0.
        const auto rows = ReadCsv(ComboRecordsCsv(c.kind, c.filters, {2, 6, 1, 3}, {9, 40, 0, 10}));
        EXPECT_EQ(rows, c.rows) << c.what;
    }
    // PercentText alone would give "-" without starts; the records have an empty field there.
    const auto none = ReadCsv(ComboRecordsCsv(PersonKind::kTrainer, ComboFilters(), {}, {}));
    ASSERT_EQ(none.size(), 3u);
    // The parentheses keep the macro from taking the commas inside the braces as separators of its
    // arguments.
    EXPECT_EQ(none[2], (Row{"all starts with this trainer in the database", "none", "0", "0", "0",
                            "", ""}));
}

TEST(ComboCsvTest, TheRecordsFileStandsBesideTheList) {
    struct Case {
        const char* what;
        const char* list;
        const char* records;
    };
    // The name "list" has exactly four characters, so all of it is compared with the ending and
    // then kept. With ".csv" nothing remains in front of "-records.csv".
    const Case cases[] = {
        {"a .csv ending goes", "/tmp/a/ASHBY THOMAS.csv", "/tmp/a/ASHBY THOMAS-records.csv"},
        {"in any case", "C:\\Lists\\x.CSV", "C:\\Lists\\x-records.csv"},
        {"another ending stays", "/tmp/a/list.txt", "/tmp/a/list.txt-records.csv"},
        {"no ending", "list", "list-records.csv"},
        {"a name that is only the ending", ".csv", "-records.csv"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComboRecordsFileName(c.list), c.records) << c.what;
}

TEST(ComboCsvTest, FieldsAreQuotedOnlyWhenTheyMustBe) {
    struct Case {
        const char* what;
        std::string field;
        std::string written;
    };
    // The written form of SAY "HI" ends in three quotes: two for the quote after HI and one that
    // closes the field.
    const Case cases[] = {
        {"plain", "ASHBY THOMAS", "ASHBY THOMAS"},
        {"a comma", "A,B", "\"A,B\""},
        {"quotes doubled", "SAY \"HI\"", "\"SAY \"\"HI\"\"\""},
        {"a line break", "A\r\nB", "\"A\r\nB\""},
        {"empty", "", ""},
        {"a name that begins with a minus", "-HYPHEN", "'-HYPHEN"},
        {"a name that begins with an at", "@HOME", "'@HOME"},
        {"an at and a comma", "@A,B", "\"'@A,B\""},
        {"a minus within", "A-B", "A-B"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CsvField(c.field), c.written) << c.what;
}

}  // namespace
}  // namespace racelens::workstation
