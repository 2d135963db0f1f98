/*
 * Parses an option's text with std::from_chars, which takes no leading space or plus sign; "12x",
 * "-3", an empty text and an overflowing number throw.
 */
#include "option_number.h"

#include <charconv>
#include <stdexcept>
#include <system_error>

namespace racelens::bench {

size_t OptionNumber(const std::string& option, const std::string& text) {
    size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument(option + " wants a whole number, not \"" + text + "\"");
    return value;
}

}  // namespace racelens::bench
