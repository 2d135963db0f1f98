/*
 * Checks what Wow64 reports for the running system. On Windows the expected answer comes from the
 * pointer size and the native processor, a source that Wow64 itself does not use; elsewhere a
 * 64-bit build must report true, and a table covers the machine names.
 */
#include "wow64.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace racelens {
namespace {

#ifdef _WIN32
// GetNativeSystemInfo describes the real processor even to a program under WOW64, where
// GetSystemInfo would describe the emulated one.
bool NativeSystemIs64Bit() {
    SYSTEM_INFO info{};
    GetNativeSystemInfo(&info);
    return info.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64 ||
           info.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_IA64 ||
           info.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_ARM64;
}

// Only a 32-bit program on a 64-bit system runs under WOW64; a 64-bit build
// reports false even there.
TEST(Wow64Test, TrueOnlyForA32BitProgramOnA64BitSystem) {
    const bool expected = sizeof(void*) == 4 && NativeSystemIs64Bit();
    EXPECT_EQ(Wow64().Is64BitWindows(), expected);
    EXPECT_EQ(Wow64().Is32BitWindows(), !expected);
}

TEST(Wow64Test, AMissingIsWow64ProcessMeans32BitWindows) {
    // kernel32.dll exports no such name, so the lookup gives null, as the real name does on a
    // Windows without the function.
    EXPECT_FALSE(QueryWow64("IsWow64ProcessOfNoWindows"));
}
#else
TEST(Wow64Test, A64BitBuildRunsOnA64BitSystem) {
    if (sizeof(void*) != 8) GTEST_SKIP() << "a 32-bit build may run on either kind of system";
    EXPECT_TRUE(Wow64().Is64BitWindows());
    EXPECT_FALSE(Wow64().Is32BitWindows());
}

TEST(Wow64Test, MachineNamesOf64BitKernels) {
    struct Case {
        const char* machine;
        bool is64;
    };
    // s390x and alpha contain no "64" and match only as whole names, so "s390" must stay false.
    const Case cases[] = {
        {"x86_64", true},  {"i686", false},    {"i386", false},   {"aarch64", true},
        {"armv7l", false}, {"ppc64le", true},  {"ppc64", true},   {"ppc", false},
        {"riscv64", true}, {"s390x", true},    {"s390", false},   {"mips64", true},
        {"mips", false},   {"sparc64", true},  {"ia64", true},    {"loongarch64", true},
        {"alpha", true},   {"parisc64", true}, {"parisc", false}, {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MachineIs64Bit(c.machine), c.is64) << c.machine;
}
#endif

}  // namespace
}  // namespace racelens
