#include "wow64.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace racelens {

bool QueryWow64(const char* functionName) {
    using IsWow64ProcessFunction = BOOL(WINAPI*)(HANDLE, PBOOL);
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    if (kernel == nullptr) return false;
    // Looked up at run time: older Windows has no such function.
    FARPROC found = GetProcAddress(kernel, functionName);
    if (found == nullptr) return false;
    auto isWow64Process = reinterpret_cast<IsWow64ProcessFunction>(reinterpret_cast<void*>(found));
    BOOL wow64 = FALSE;
    if (!isWow64Process(GetCurrentProcess(), &wow64)) return false;
    return wow64 != FALSE;
}

// A 64-bit program runs on 64-bit Windows only, and IsWow64Process says
// false for it there.
Wow64::Wow64() : on64BitWindows_(sizeof(void*) == 8 || QueryWow64("IsWow64Process")) {}

}  // namespace racelens
