#include "lock_name.h"

#include <cstdint>
#include <cstdio>

namespace racelens {

namespace {

// Well below the 255 bytes most file systems allow, with room for a prefix.
constexpr size_t kMaxEncoded = 200;
constexpr size_t kKeptWhenLong = 180;

bool KeptAsIs(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

// FNV-1a: the same on every build, so that all programs agree on the file.
uint64_t Hash(std::string_view text) {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string Hex(uint64_t value) {
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

}  // namespace

std::string LockFileName(std::string_view lockName) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : lockName) {
        const auto byte = static_cast<unsigned char>(c);
        if (KeptAsIs(byte)) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 15];
        }
    }
    if (encoded.size() > kMaxEncoded) {
        size_t keep = kKeptWhenLong;
        // Never cut through a %XX.
        if (encoded[keep - 1] == '%')
            keep -= 1;
        else if (encoded[keep - 2] == '%')
            keep -= 2;
        // "~" is never part of an encoded name, so a cut name cannot equal a whole one.
        encoded = encoded.substr(0, keep) + "~" + Hex(Hash(lockName));
    }
    return encoded + ".lock";
}

std::string LockSocketName(std::string_view folderPath, std::string_view lockName) {
    return "racelens-lock/" + Hex(Hash(folderPath)) + "/" + Hex(Hash(lockName));
}

}  // namespace racelens
