#include "console_text.h"

#include "cp437.h"

namespace racelens::quickie {

void ConsoleText::Write(std::string_view cp437) {
    if (encoding_ == ConsoleEncoding::kUtf8) {
        converted_.clear();
        AppendCp437AsUtf8(converted_, cp437);
        out_ << converted_;
    } else {
        out_ << cp437;
    }
}

}  // namespace racelens::quickie
