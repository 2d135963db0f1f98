#include "line_reader.h"

namespace racelens::quickie {

bool LineReader::Next(std::string& line) {
    using Traits = std::streambuf::traits_type;
    line.clear();
    bool any = false;
    // Carriage returns seen but not yet kept: they belong to the line only
    // when something other than the line's end follows them.
    size_t returns = 0;
    for (;;) {
        const auto c = in_.sbumpc();
        if (Traits::eq_int_type(c, Traits::eof())) return any;
        any = true;
        const char ch = Traits::to_char_type(c);
        if (ch == '\n') return true;
        if (ch == '\r') {
            ++returns;
            continue;
        }
        for (; returns > 0 && line.size() < kept_; --returns)
            line += '\r';
        returns = 0;
        if (line.size() < kept_) line += ch;
    }
}

}  // namespace racelens::quickie
