#include "writer.h"

namespace racelens::dbwriter {

void WritePersonFiles(const std::string&, const DatabaseSpec&) {}

}  // namespace racelens::dbwriter
