/*
 * Brings names into the upper-case, padded form and packs that form at five bits a character,
 * refusing what does not fit.
 */
#include "packing.h"

#include <stdexcept>

#include "utilities.h"

namespace racelens::dbwriter {

namespace {

unsigned CodeOf(char c) {
    const int code = NameCodeOf(c);
    if (code < 0)
        throw std::invalid_argument("character cannot be packed in a name: " +
                                    std::to_string(static_cast<unsigned char>(c)));
    return static_cast<unsigned>(code);
}

}  // namespace

std::string NormalName(const std::string& name, size_t chars) {
    if (name.size() > chars)
        throw std::invalid_argument("name longer than " + std::to_string(chars) + ": " + name);
    std::string normal = UpperText(name);
    normal.resize(chars, ' ');
    return normal;
}

std::string PackName(const std::string& name, size_t chars, size_t bytes) {
    const std::string normal = NormalName(name, chars);
    // Starts as zero bytes, since the loop only sets bits; bytes must offer room for chars * 5
    // bits.
    std::string packed(bytes, '\0');
    size_t bit = 0;
    for (char c : normal) {
        const unsigned code = CodeOf(c);
        // Codes are laid down highest bit first and may cross bytes: the second character takes
        // the last 3 bits of byte 0 and the first 2 of byte 1.
        for (int b = 4; b >= 0; --b, ++bit) {
            if (code & (1u << b))
                packed[bit / 8] = static_cast<char>(packed[bit / 8] | (0x80 >> (bit % 8)));
        }
    }
    return packed;
}

}  // namespace racelens::dbwriter
