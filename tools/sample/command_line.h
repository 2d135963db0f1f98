// The options of make_sample.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sample.h"

namespace racelens::sample {

struct CommandLine {
    SampleOptions options;
    std::string folder;  // ends with a folder separator
    bool help = false;
    bool version = false;
};

// Throws std::invalid_argument with a message for the user. yesterday is
// the default last day.
CommandLine ParseCommandLine(const std::vector<std::string>& args, uint16_t yesterday);

// The local calendar date minus one day, as a day number.
uint16_t Yesterday();

std::string UsageText();

}  // namespace racelens::sample
