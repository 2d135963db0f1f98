// The combination browser's Save List: the shown lines, in their order, as
// CSV text for a spreadsheet. UTF-8, fields quoted as RFC 4180 has it,
// lines ending CR LF, a header row first.
#pragma once

#include <string>
#include <vector>

#include "core/combo_filters.h"
#include "core/combo_lines.h"

namespace racelens::workstation {

// One field: quoted when it holds a comma, a quote or a line break, with
// its quotes doubled; code page 437 bytes become UTF-8. A field that begins
// with "-" or "@" gets an apostrophe first, so that no spreadsheet takes it
// for a formula.
std::string CsvField(const std::string& cp437);

// kind is whose list it is: the person column names the other kind.
std::string ComboListCsv(const std::vector<ComboLine>& lines, PersonKind kind);

// The records of the browser's two summary lines, written beside the list:
// a header row, the listed horses' starts with the person, and the person's
// whole record, each with what it counts and the boxes that chose it (the
// whole record only the race boxes, which alone apply to it).
std::string ComboRecordsCsv(PersonKind kind, const ComboFilters& filters,
                            const ComboSummary& listed, const ComboSummary& record);

// Where the records of the list saved to listFile go: its name without a
// ".csv" ending, followed by "-records.csv".
std::string ComboRecordsFileName(const std::string& listFile);

}  // namespace racelens::workstation
