#include "cp437.h"

#include <array>
#include <cstring>

namespace racelens {
namespace {

// Unicode characters of codes 128 to 255: accented letters, currency signs,
// shades and box lines, Greek letters and mathematical signs.
constexpr std::array<char16_t, 128> kUpperHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 128
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 136
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 144
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 152
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 160
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // 168
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 176
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 184
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 192
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 200
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 208
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 216
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 224
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // 232
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 240
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // 248
};

// The UTF-8 bytes of every code, built once: consoles are written a line at
// a time, and the conversion runs for every character shown.
struct Utf8Table {
    std::array<std::array<char, 3>, 256> bytes{};
    std::array<uint8_t, 256> length{};

    constexpr Utf8Table() {
        for (unsigned b = 0; b < 256; ++b) {
            // Every character of the code page lies in the Basic Multilingual Plane.
            const char32_t u = b < 127 ? b : b == 127 ? U'\u2302' : kUpperHalf[b - 128];
            if (u < 0x80) {
                bytes[b] = {static_cast<char>(u), 0, 0};
                length[b] = 1;
            } else if (u < 0x800) {
                bytes[b] = {static_cast<char>(0xC0 | (u >> 6)),
                            static_cast<char>(0x80 | (u & 0x3F)), 0};
                length[b] = 2;
            } else {
                bytes[b] = {static_cast<char>(0xE0 | (u >> 12)),
                            static_cast<char>(0x80 | ((u >> 6) & 0x3F)),
                            static_cast<char>(0x80 | (u & 0x3F))};
                length[b] = 3;
            }
        }
    }
};

constexpr Utf8Table kUtf8;

// True when none of the eight bytes is 127 or above: those are the bytes
// that keep their value. Adding 1 to a byte's low seven bits sets its top
// bit from 127 on, and never carries into the next byte.
constexpr bool AllPlain(uint64_t eight) {
    constexpr uint64_t kLowBits = 0x7F7F7F7F7F7F7F7Fu;
    constexpr uint64_t kOnes = 0x0101010101010101u;
    constexpr uint64_t kTopBits = 0x8080808080808080u;
    return ((((eight & kLowBits) + kOnes) | eight) & kTopBits) == 0;
}

}  // namespace

char32_t Cp437ToUnicode(uint8_t b) {
    if (b < 127) return b;
    if (b == 127) return U'\u2302';
    return kUpperHalf[b - 128];
}

std::string Cp437ToUtf8(std::string_view bytes) {
    std::string out;
    AppendCp437AsUtf8(out, bytes);
    return out;
}

void AppendCp437AsUtf8(std::string& out, std::string_view bytes) {
    const size_t start = out.size();
    out.resize(start + bytes.size() * 3);
    char* at = out.data() + start;
    const char* from = bytes.data();
    const char* const end = from + bytes.size();
    while (from != end) {
        // Runs of plain characters (below 127), most of a line, eight at a time.
        uint64_t eight;
        if (end - from >= 8 && (std::memcpy(&eight, from, 8), AllPlain(eight))) {
            std::memcpy(at, from, 8);
            at += 8;
            from += 8;
            continue;
        }
        const auto b = static_cast<uint8_t>(*from++);
        const std::array<char, 3>& code = kUtf8.bytes[b];
        at[0] = code[0];
        at[1] = code[1];
        at[2] = code[2];
        at += kUtf8.length[b];
    }
    out.resize(static_cast<size_t>(at - out.data()));
}

}  // namespace racelens
