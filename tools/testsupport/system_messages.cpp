#include "system_messages.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#endif

namespace racelens::testing {

std::string FileNotFoundMessage() {
#ifdef _WIN32
    // As the readers give it: the system's text without its closing full stop.
    char buffer[512];
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                             ERROR_FILE_NOT_FOUND, 0, buffer, sizeof buffer, nullptr);
    while (n > 0 && (buffer[n - 1] == '\n' || buffer[n - 1] == '\r' || buffer[n - 1] == '.'))
        --n;
    return std::string(buffer, n);
#else
    return std::strerror(ENOENT);
#endif
}

}  // namespace racelens::testing
