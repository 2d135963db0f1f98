#include "wow64.h"

#include <sys/utsname.h>

#include <string_view>

namespace racelens {

namespace {

bool KernelIs64Bit() {
    utsname names{};
    if (uname(&names) != 0) return false;
    return MachineIs64Bit(names.machine);
}

}  // namespace

// x86_64, aarch64, ppc64le, riscv64, sparc64, ... and the two 64-bit names
// without the digits. A 32-bit program on a 64-bit kernel still sees the
// 64-bit name.
bool MachineIs64Bit(std::string_view machine) {
    return machine.find("64") != std::string_view::npos || machine == "s390x" || machine == "alpha";
}

Wow64::Wow64() : on64BitWindows_(sizeof(void*) == 8 || KernelIs64Bit()) {}

}  // namespace racelens
