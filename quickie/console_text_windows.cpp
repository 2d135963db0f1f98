#include "console_text.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace racelens::quickie {

ConsoleEncoding DetectConsoleEncoding() {
    return GetConsoleOutputCP() == CP_UTF8 ? ConsoleEncoding::kUtf8 : ConsoleEncoding::kCp437;
}

}  // namespace racelens::quickie
