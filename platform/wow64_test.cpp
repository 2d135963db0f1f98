#include "wow64.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace racelens {
namespace {

TEST(Wow64Test, FlagsAreEachOthersNegation) {
    for (const bool on64 : {false, true}) {
        const Wow64 flags(on64);
        EXPECT_EQ(flags.Is64BitWindows(), on64);
        EXPECT_EQ(flags.Is32BitWindows(), !on64);
    }
    const Wow64 asked;
    EXPECT_NE(asked.Is64BitWindows(), asked.Is32BitWindows());
}

#ifdef _WIN32
bool NativeSystemIs64Bit() {
    SYSTEM_INFO info{};
    GetNativeSystemInfo(&info);
    return info.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64 ||
           info.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_IA64 ||
           info.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_ARM64;
}

// A 32-bit program under WOW64 and a 64-bit program both run on 64-bit
// Windows.
TEST(Wow64Test, TrueOnA64BitSystemForEitherBuild) {
    const bool expected = NativeSystemIs64Bit();
    EXPECT_EQ(Wow64().Is64BitWindows(), expected);
    EXPECT_EQ(Wow64().Is32BitWindows(), !expected);
}

// IsWow64Process itself says false for a 64-bit program.
TEST(Wow64Test, IsWow64ProcessSaysWhetherA32BitProgramRunsUnderWow64) {
    EXPECT_EQ(QueryWow64("IsWow64Process"), sizeof(void*) == 4 && NativeSystemIs64Bit());
}

TEST(Wow64Test, AMissingIsWow64ProcessMeans32BitWindows) {
    EXPECT_FALSE(QueryWow64("IsWow64ProcessOfNoWindows"));
}
#else
TEST(Wow64Test, A64BitBuildRunsOnA64BitSystem) {
    if (sizeof(void*) != 8) GTEST_SKIP() << "a 32-bit build may run on either kind of system";
    EXPECT_TRUE(Wow64().Is64BitWindows());
}
#endif

}  // namespace
}  // namespace racelens
