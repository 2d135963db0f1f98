// The operating system's own texts that the readers pass on in IoError, as
// the tests expect them on each platform.
#pragma once

#include <string>

namespace racelens::testing {

// The text for opening a file that does not exist.
std::string FileNotFoundMessage();

}  // namespace racelens::testing
