// The tables of an export and their indexes. README.md describes them for
// users; the column comments below say where each value comes from.
#pragma once

namespace racelens::exporter {

// The tables, made before any row goes in.
extern const char kExportTables[];
// The secondary indexes, made after the rows are in (faster than keeping
// them up to date row by row).
extern const char kExportIndexes[];

}  // namespace racelens::exporter
