/*
 * Formats a Windows error code as the system's text followed by its hexadecimal number, or as the
 * number alone when there is no text.
 */
#include "windows_message.h"

#include <cstdio>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace racelens {

std::string WindowsMessage(unsigned long code) {
    char buffer[512];
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                             code, 0, buffer, sizeof buffer, nullptr);
    // System texts usually end in a full stop and a line break, which would split the message
    // before the number.
    while (n > 0 && (buffer[n - 1] == '\n' || buffer[n - 1] == '\r' || buffer[n - 1] == '.'))
        --n;
    char number[32];
    std::snprintf(number, sizeof number, "error 0x%08lX", code);
    if (n == 0) return number;
    return std::string(buffer, n) + " (" + number + ")";
}

}  // namespace racelens
