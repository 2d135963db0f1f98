/*
 * Writes horses, charts and persons in turn; a throw leaves earlier files behind.
 */
#include "writer.h"

namespace racelens::dbwriter {

void WriteDatabase(const std::string& folder, const DatabaseDescription& db) {
    WriteHorseFiles(folder, db);
    WriteChartFiles(folder, db);
    WritePersonFiles(folder, db);
}

}  // namespace racelens::dbwriter
