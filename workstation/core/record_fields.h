// The fields of chart and horse records that the race chart and the
// combination browser read and the readers' headers do not name yet. The
// byte offsets stand here and nowhere else in the views, so that this file
// is all there is to switch over to the readers' own accessors.
#pragma once

#include <cstdint>

#include "byte_order.h"
#include "records.h"

namespace racelens::workstation::fields {

// Header record.
inline uint16_t Distance(const Record32& header) {  // yards
    return ReadLE16(&header[4]);
}
// Bits 0-1 surface code, bits 2-4 condition code, bit 5 starred surface.
inline uint8_t SurfaceByte(const Record32& header) {
    return header[6];
}
inline uint8_t ConditionOffsetByte(const Record32& header) {  // offset + 120
    return header[7];
}
inline uint16_t FinalTime(const Record32& header) {  // hundredths of a second
    return ReadLE16(&header[26]);
}
inline uint8_t RaceFigureByte(const Record32& header) {
    return header[29];
}

// Starter record.
inline uint8_t FinishingPosition(const Record32& starter) {  // 1 to 30; 0 and 31: none
    return starter[26] & 0x1F;
}
inline uint8_t MarginByte(const Record32& starter) {  // quarter lengths; above 240: none
    return starter[27];
}
inline uint8_t StarterFigureByte(const Record32& starter) {
    return starter[31];
}

// Trailer record: the race class block, read by the race class text.
inline const uint8_t* ClassBlock(const Record32& trailer) {
    return &trailer[8];
}

// Horse record.
inline const uint8_t* PackedHorseName(const Record32& horse) {  // 16 bytes
    return &horse[0];
}
inline uint32_t HorseNumber24(const Record32& horse) {
    return ReadLE32(&horse[16]) & 0xFFFFFF;
}
inline uint8_t FoalingYearBits(const Record32& horse) {  // foaling year - 1980
    return horse[31] & 0x7F;
}
inline bool SexMarkBit(const Record32& horse) {  // "+" when set, "^" when clear
    return (horse[31] & 0x80) != 0;
}

// The position field of a race key, in the low five bits of a chart key.
inline uint16_t PositionOfKey(ChartKey key) {
    return static_cast<uint16_t>(key & 0x1F);
}
// A chart key's date and track field (bits 9-15 of the race key): what the
// races of one card share.
inline uint32_t CardOfKey(ChartKey key) {
    return key & 0xFFFFFE00;
}

}  // namespace racelens::workstation::fields
