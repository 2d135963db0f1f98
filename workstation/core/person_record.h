// A trainer's or a jockey's whole record in the racing database: every
// start with that person, of every horse, whatever its list holds now. It
// comes from one walk of the chart file per opening of the browser, race
// by race in the order of the file, through the races the chart map
// names; the file's records pass through a small buffer and none stay in
// memory, so that the walk holds the person's starts and little else.
#pragma once

#include <cstdint>
#include <vector>

#include "core/combo_figures.h"

namespace racelens {
class Charts;
}

namespace racelens::workstation {

struct PersonRecord {
    // In the order of the chart file; the horse number of each is the
    // starter record's.
    std::vector<ComboStart> starts;
};

// person is masked already. A race the map names twice counts once. Throws
// IoError when a record cannot be read, or when a race's block runs past
// the end of the chart file.
PersonRecord WalkPersonRecord(const Charts& charts, PersonKind kind, uint16_t person);

class ComboFilters;
struct ComboReference;

// The starts of record that filters' race boxes count, and the horses they
// were made with.
ComboSummary SummarizeRecord(const PersonRecord& record, const ComboFilters& filters,
                             const ComboReference& reference);

}  // namespace racelens::workstation
