/*
 * The console functions for Windows, with the encoding taken from the console's output code page.
 */
#include "console_text.h"

#define WIN32_LEAN_AND_MEAN
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

namespace racelens::quickie {

const char kPathSeparators[] = "\\/";

void WriteLineEndsAsTheyAre() {
    // In text mode the C runtime would write '\n' as "\r\n".
    _setmode(_fileno(stdout), _O_BINARY);
}

ConsoleEncoding DetectConsoleEncoding() {
    return GetConsoleOutputCP() == CP_UTF8 ? ConsoleEncoding::kUtf8 : ConsoleEncoding::kCp437;
}

}  // namespace racelens::quickie
