#include "writer.h"

namespace racelens::dbwriter {

std::vector<int32_t> WriteChartFiles(const std::string&, const DatabaseSpec&) {
    return {};
}

}  // namespace racelens::dbwriter
