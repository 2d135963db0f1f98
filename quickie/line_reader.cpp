/*
 * Splits a stream buffer into lines: Continue gathers the current line across calls, and Take
 * hands it over and resets that state.
 */
#include "line_reader.h"

namespace racelens::quickie {

bool LineReader::Continue(bool atHand) {
    using Traits = std::streambuf::traits_type;
    for (;;) {
        // Tested first because sbumpc on an empty buffer would read more input.
        if (atHand && in_.in_avail() <= 0) return false;
        const auto c = in_.sbumpc();
        if (Traits::eq_int_type(c, Traits::eof())) return true;
        // Set by a newline too, so an empty line still counts as a line.
        any_ = true;
        const char ch = Traits::to_char_type(c);
        if (ch == '\n') return true;
        if (ch == '\r') {
            ++returns_;
            continue;
        }
        // With five kept, ABC, two returns and DEF fill the line before D.
        for (; returns_ > 0 && line_.size() < kept_; --returns_)
            line_ += '\r';
        returns_ = 0;
        if (line_.size() < kept_) line_ += ch;
    }
}

bool LineReader::Next(std::string& line) {
    Continue(false);
    return Take(line);
}

bool LineReader::Take(std::string& line) {
    const bool any = any_;
    line.swap(line_);
    line_.clear();
    any_ = false;
    returns_ = 0;
    return any;
}

bool LineReader::NextAtHand(std::string& line) {
    if (!Continue(true)) return false;
    return Take(line);
}

bool LineReader::AtHand() const {
    return any_ || in_.in_avail() > 0;
}

}  // namespace racelens::quickie
