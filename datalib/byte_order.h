// Field decoding for the racing database's records.
// Day numbers, race keys and chart keys are stored high byte first;
// every other integer is stored low byte first.
#pragma once

#include <cstdint>

namespace racelens {

inline uint16_t ReadBE16(const uint8_t* p) {
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

inline uint32_t ReadBE32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

inline uint16_t ReadLE16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

inline uint32_t ReadLE32(const uint8_t* p) {
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

inline int32_t ReadLE32Signed(const uint8_t* p) {
    return static_cast<int32_t>(ReadLE32(p));
}

inline void WriteBE16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v >> 8);
    p[1] = static_cast<uint8_t>(v);
}

inline void WriteBE32(uint8_t* p, uint32_t v) {
    WriteBE16(p, static_cast<uint16_t>(v >> 16));
    WriteBE16(p + 2, static_cast<uint16_t>(v));
}

inline void WriteLE16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

inline void WriteLE32(uint8_t* p, uint32_t v) {
    WriteLE16(p, static_cast<uint16_t>(v));
    WriteLE16(p + 2, static_cast<uint16_t>(v >> 16));
}

}  // namespace racelens
