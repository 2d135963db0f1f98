// Dates, race keys, packed names and the short-string helpers shared by
// every reader and view. Texts are byte strings in code page 437.
#pragma once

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

// Replaces s, which holds packed bytes, by the count characters it encodes.
void UnpackName(std::string& s, uint8_t capacity, uint8_t count);

std::string UpperText(std::string s);
std::string LowerLetters(std::string s);
std::string RepeatChar(uint8_t count, char ch);
std::string PadToWidth(uint8_t width, std::string s);
std::string SignChar(int16_t v);
std::string SurfaceMark(uint8_t b);
std::string ConditionWord(uint8_t row, uint8_t code);

}  // namespace racelens
