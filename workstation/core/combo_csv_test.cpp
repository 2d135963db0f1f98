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
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        std::string& field = rows.back().back();
        if (quoted) {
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
            ++i;
            rows.emplace_back(1);
        } else {
            field += c;
        }
    }
    if (rows.back().size() == 1 && rows.back()[0].empty()) rows.pop_back();
    return rows;
}

ComboLine Line(const std::string& name, const std::string& other, uint8_t age, bool colt,
               ChartKey lastRace, ComboFigures figures) {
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
    const std::vector<ComboLine> lines = {
        Line("ARCTIC, WREN", "CROSS \"DANNY\" DANIEL", 3, true, aqueduct, {3, 6, 1, 4}),
        Line("\"QUOTED\"", "", 5, false, kNoRace, {0, 0, 0, 0}),
        Line("EMBER GLOW", "DUNN ELLEN", 246, true, kNoRace, {0, 3, 0, 0}),
        // Code page 437: an e acute and the house character.
        Line("CAF\x82 \x7F", "A\nB", 4, false, aqueduct, {1, 1, 1, 1}),
    };
    const auto rows = ReadCsv(ComboListCsv(lines, PersonKind::kTrainer));
    using Row = std::vector<std::string>;
    const std::vector<Row> expected = {
        {"horse", "age", "sex", "jockey", "last race date", "track", "race", "position", "starts",
         "wins", "win %", "in the money %"},
        {"ARCTIC, WREN", "3", "colt", "CROSS \"DANNY\" DANIEL", "2020-03-02", "Aqu", "5", "3", "6",
         "1", "16.7", "66.7"},
        {"\"QUOTED\"", "5", "filly", "", "", "", "", "", "0", "0", "", ""},
        {"EMBER GLOW", "", "colt", "DUNN ELLEN", "", "", "", "", "3", "0", "0.0", "0.0"},
        {"CAF\xC3\xA9 \xE2\x8C\x82", "4", "filly", "A\nB", "2020-03-02", "Aqu", "5", "3", "1", "1",
         "100.0", "100.0"},
    };
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], expected[i]) << "row " << i;
}

TEST(ComboCsvTest, AJockeysListNamesTheTrainers) {
    const auto rows = ReadCsv(ComboListCsv({}, PersonKind::kJockey));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][3], "trainer");
}

TEST(ComboCsvTest, FieldsAreQuotedOnlyWhenTheyMustBe) {
    struct Case {
        const char* what;
        std::string field;
        std::string written;
    };
    const Case cases[] = {
        {"plain", "ASHBY THOMAS", "ASHBY THOMAS"},
        {"a comma", "A,B", "\"A,B\""},
        {"quotes doubled", "SAY \"HI\"", "\"SAY \"\"HI\"\"\""},
        {"a line break", "A\r\nB", "\"A\r\nB\""},
        {"empty", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CsvField(c.field), c.written) << c.what;
}

}  // namespace
}  // namespace racelens::workstation
