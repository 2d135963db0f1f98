// Printing a race's field: the past-performance page of every starter of
// one race, in the chart's order, one page each, in one document, each page
// under the race and the horse's name. The pages are the ones show horse
// draws; nothing of the race list, the history list or the current horse
// changes. Between pages the caller may give the job up.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/print_device.h"
#include "records.h"

namespace racelens::workstation {

struct RacingDatabase;
class TextScreen;

// The race as the chart browser holds it: the chart key and record of one
// of its starters (or of its header, for a race without starters).
struct FieldRace {
    ChartKey key = kNoRace;
    int32_t record = 0;
};

// «16Mar20- 2Aqu»: the race's date and its number and track, as the past
// performances write a race.
std::string FieldRaceText(ChartKey key);

// The page of starter place (1 first) of the race whose header record is
// header, as show horse draws it, under the title «16Mar20- 2Aqu ARCTIC WREN»
// (the name's first 20 characters).
// A starter whose horse the horse files do not hold gets a page that says
// so. Throws IoError when a record cannot be read.
void DrawStarterPage(RacingDatabase& database, ChartKey raceKey, int64_t header, int place,
                     TextScreen& page);

enum class FieldPrintEnd { kPrinted, kCancelled, kFailed };

struct FieldPrintOutcome {
    FieldPrintEnd end = FieldPrintEnd::kPrinted;
    int pages = 0;  // pages laid before the end
    // For the user: what was printed, or why nothing was.
    std::string message;
};

// Called after each page with the pages done and the pages in all; false
// gives the job up.
using FieldProgress = std::function<bool(int done, int total)>;

// Prints the field of race on device. A job given up, or one that fails
// (the device, a file that cannot be read), is aborted on the device, so
// that nothing of it is printed.
FieldPrintOutcome PrintField(RacingDatabase& database, const FieldRace& race, PrintDevice& device,
                             const FieldProgress& carryOn);

}  // namespace racelens::workstation
