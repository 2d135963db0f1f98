#include "console_text.h"

#include <clocale>
#include <cstring>

#include "cp437.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <langinfo.h>
#endif

namespace racelens::quickie {

ConsoleEncoding DetectConsoleEncoding() {
#ifdef _WIN32
    return GetConsoleOutputCP() == CP_UTF8 ? ConsoleEncoding::kUtf8 : ConsoleEncoding::kCp437;
#else
    std::setlocale(LC_CTYPE, "");
    const char* codeset = nl_langinfo(CODESET);
    const bool utf8 =
        codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
    return utf8 ? ConsoleEncoding::kUtf8 : ConsoleEncoding::kCp437;
#endif
}

void ConsoleText::Write(std::string_view cp437) {
    if (encoding_ == ConsoleEncoding::kUtf8) {
        out_ << Cp437ToUtf8(cp437);
    } else {
        out_ << cp437;
    }
}

}  // namespace racelens::quickie
