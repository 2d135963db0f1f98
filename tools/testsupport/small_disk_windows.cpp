// Windows has no mount namespace of a process's own: the tests that need a
// full disk skip there.
#include "small_disk.h"

namespace racelens::testing {

std::optional<std::string> MountSmallDisk(const std::string&, size_t) {
    return "a small disk of a process's own is a Linux mount";
}

std::optional<std::string> FillDisk(const std::string&, const std::string&) {
    return "no small disk";
}

}  // namespace racelens::testing
