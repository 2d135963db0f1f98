// Dates, race keys, packed names and the short-string helpers shared by
// every reader and view. Texts are byte strings in code page 437.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace racelens {

// A date of the calendar as the readers give it.
struct CalendarDate {
    uint16_t month = 0;
    uint16_t day = 0;   // day of month
    uint16_t year = 0;  // four digits

    bool operator==(const CalendarDate&) const = default;
};

// A race key split into its fields.
struct RaceKeyParts {
    uint16_t track = 0;
    uint16_t race = 0;
    uint16_t position = 0;

    bool operator==(const RaceKeyParts&) const = default;
};

// Day 0 is Wednesday 28 November 1973.
CalendarDate DayToDate(uint16_t day);
uint16_t DateToDay(uint16_t month, uint16_t dayOfMonth, uint16_t year);

// Day number of a date counted as days since 30 December 1899 (the
// desktop's date serial); today's day number is that of the local date.
uint16_t DayOfDateSerial(int32_t serial);

std::string LongDateText(uint16_t day);   // «Wed 28-Nov-1973»
std::string ShortDateText(uint16_t day);  // «28Nov73»

RaceKeyParts SplitRaceKey(uint16_t key);
uint16_t TrackOfKeyField(uint8_t v);
// Builds the track field of a race key (bits 15-9) from a track number.
uint16_t KeyFieldOfTrack(uint16_t track);
std::string RaceKeyText(uint16_t key);  // « 5Aqu3 »

// The five-bit code of a name character, or -1 for one that names cannot hold.
int NameCodeOf(char c);

// Replaces s, which holds packed bytes, by the count characters it encodes.
void UnpackName(std::string& s, uint8_t capacity, uint8_t count);

// Character index of a name packed five bits a character, most significant
// bit first, in packedBytes bytes; bytes past them read as zero. The same
// characters as UnpackName, one at a time, for the searches that compare a
// name's first characters on every probe.
inline char PackedNameChar(const uint8_t* packed, size_t packedBytes, size_t index) {
    const size_t bitPos = index * 5;
    const size_t byte = bitPos / 8;
    const unsigned shift = bitPos % 8;
    const unsigned high = byte < packedBytes ? packed[byte] : 0;
    const unsigned low = byte + 1 < packedBytes ? packed[byte + 1] : 0;
    const unsigned code = (((high << 8) | low) >> (11 - shift)) & 0x1F;
    if (code == 31) return '\x7F';
    if (code >= 5) return static_cast<char>(code + 60);
    return " '-.@"[code];
}

// The first count characters (at most 32) of a packed name into out.
void UnpackNameTo(const uint8_t* packed, size_t packedBytes, size_t count, char* out);

std::string UpperText(std::string s);
std::string LowerLetters(std::string s);
std::string RepeatChar(uint8_t count, char ch);
std::string PadToWidth(uint8_t width, std::string s);
std::string SignChar(int16_t v);
std::string SurfaceMark(uint8_t b);
std::string ConditionWord(uint8_t row, uint8_t code);

}  // namespace racelens
