// The command line of racelens-export.
#pragma once

#include <stdexcept>
#include <string>

namespace racelens::exporter {

extern const char kUsage[];

// A command line that asks for nothing the program does; its message says
// what is wrong, and the usage text follows it.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct CommandLine {
    bool help = false;
    bool version = false;
    bool force = false;  // an existing output is replaced
    bool keepGoing = false;  // written even when the maps leave horses or races out
    std::string folder;  // the data folder as given
    std::string output;
};

// Throws UsageError.
CommandLine ParseCommandLine(int argc, const char* const* argv);

}  // namespace racelens::exporter
