#include "environs.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace racelens {

namespace {

// The variable's value, whole however long; empty when it is not set.
std::string Variable(const char* name) {
    char buffer[MAX_PATH + 1];
    DWORD n = GetEnvironmentVariableA(name, buffer, sizeof buffer);
    if (n < sizeof buffer) return std::string(buffer, n);
    // Too long for the buffer: the call then copies nothing and returns the
    // size it needs, so fetch the whole value.
    std::string whole(n, '\0');
    n = GetEnvironmentVariableA(name, whole.data(), static_cast<DWORD>(whole.size()));
    if (n >= whole.size()) n = 0;  // changed between the two calls
    whole.resize(n);
    return whole;
}

}  // namespace

DesktopEnvironment::DesktopEnvironment()
    : userProfileFolder_(Variable("USERPROFILE")),
      localApplicationData_(Variable("LOCALAPPDATA")) {}

}  // namespace racelens
