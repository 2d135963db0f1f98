#include "environs.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace racelens {

DesktopEnvironment::DesktopEnvironment() {
    char buffer[MAX_PATH + 1];
    DWORD n = GetEnvironmentVariableA("USERPROFILE", buffer, sizeof buffer);
    if (n < sizeof buffer) {
        userProfileFolder_.assign(buffer, n);
        return;
    }
    // Too long for the buffer: the call then copies nothing and returns the
    // size it needs, so fetch the whole value.
    std::string whole(n, '\0');
    n = GetEnvironmentVariableA("USERPROFILE", whole.data(), static_cast<DWORD>(whole.size()));
    if (n >= whole.size()) n = 0;  // changed between the two calls
    whole.resize(n);
    userProfileFolder_ = whole;
}

}  // namespace racelens
