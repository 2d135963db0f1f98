/*
 * Sends code page 437 text to a console, converted to UTF-8 or byte for byte.
 */
#include "console_text.h"

#include "cp437.h"

namespace racelens::quickie {

void AppendForConsole(std::string& out, std::string_view cp437, ConsoleEncoding encoding) {
    if (encoding == ConsoleEncoding::kUtf8) {
        AppendCp437AsUtf8(out, cp437);
    } else {
        out += cp437;
    }
}

void ConsoleText::Write(std::string_view cp437) {
    if (encoding_ == ConsoleEncoding::kUtf8) {
        // AppendForConsole adds to what is there, so the previous text has to go first.
        converted_.clear();
        AppendForConsole(converted_, cp437, encoding_);
        out_ << converted_;
    } else {
        out_ << cp437;
    }
}

}  // namespace racelens::quickie
