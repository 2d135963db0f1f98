// The whole number an option of the benchmarks takes.
#pragma once

#include <cstddef>
#include <string>

namespace racelens::bench {

// text as a whole number; std::invalid_argument naming option otherwise.
size_t OptionNumber(const std::string& option, const std::string& text);

}  // namespace racelens::bench
