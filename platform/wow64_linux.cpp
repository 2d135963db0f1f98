#include "wow64.h"

#include <sys/utsname.h>

#include <string_view>

namespace racelens {

namespace {

// The kernel's machine name: x86_64, aarch64, ppc64le, riscv64, s390x, ...
// A 32-bit program on a 64-bit kernel still sees the 64-bit name.
bool KernelIs64Bit() {
    utsname names{};
    if (uname(&names) != 0) return false;
    const std::string_view machine = names.machine;
    return machine.find("64") != std::string_view::npos || machine == "s390x";
}

}  // namespace

Wow64::Wow64() : on64BitWindows_(sizeof(void*) == 8 || KernelIs64Bit()) {}

}  // namespace racelens
