#include "environs.h"

#include <cstdlib>

namespace racelens {

DesktopEnvironment::DesktopEnvironment() {
    // USERPROFILE first, so that a profile folder set for the programs on
    // purpose wins over the login's home folder.
    const char* folder = std::getenv("USERPROFILE");
    if (folder == nullptr || *folder == '\0') folder = std::getenv("HOME");
    if (folder != nullptr) userProfileFolder_ = folder;
}

}  // namespace racelens
