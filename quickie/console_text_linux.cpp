/*
 * The console functions for Linux, with the encoding taken from the locale.
 */
#include "console_text.h"

#include <langinfo.h>

#include <clocale>
#include <cstring>

namespace racelens::quickie {

const char kPathSeparators[] = "/";

void WriteLineEndsAsTheyAre() {}

ConsoleEncoding DetectConsoleEncoding() {
    // A program starts in the "C" locale; without this call nl_langinfo would not follow the
    // environment.
    std::setlocale(LC_CTYPE, "");
    const char* codeset = nl_langinfo(CODESET);
    const bool utf8 =
        codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
    return utf8 ? ConsoleEncoding::kUtf8 : ConsoleEncoding::kCp437;
}

}  // namespace racelens::quickie
