/*
 * Converts between stored numbers and the text or parts shown for them: day numbers and dates,
 * race keys, packed names, and small marks and words. The functions keep no state and can be
 * called in any order. Keys, table codes and day sums are cut to their low bits, not rejected.
 * Both date texts go through DayToDate, RaceKeyText goes through SplitRaceKey and the track table,
 * and UnpackName decodes through UnpackNameTo, which falls back to PackedNameChar.
 */
#include "utilities.h"

#include <algorithm>
#include <array>

#include "charts.h"
#include "tracks.h"

namespace racelens {

// Counts in quarter days, 146097 to a century and 1461 to a year, with years starting on 1 March
// so that a leap day comes last. 0x2BFFFF is 4 * 720896 - 1, the place of day 0. Day 0 gives
// century 19, year 73, month 8 and day 28, which is 28 November 1973.
CalendarDate DayToDate(uint16_t day) {
    uint32_t t = uint32_t{day} * 4 + 0x2BFFFF;
    const uint32_t century = t / 146097;
    uint32_t d = (t % 146097) / 4;
    t = d * 4 + 3;
    uint32_t year = century * 100 + t / 1461;
    d = ((t % 1461) + 4) / 4;
    t = d * 5 - 3;
    uint32_t month = t / 153;
    const uint32_t dayOfMonth = ((t % 153) + 5) / 5;
    // Months 10 and 11 are January and February, which belong to the next calendar year.
    if (month < 10) {
        month += 3;
    } else {
        month -= 9;
        year += 1;
    }
    return {static_cast<uint16_t>(month), static_cast<uint16_t>(dayOfMonth),
            static_cast<uint16_t>(year)};
}

uint16_t DateToDay(uint16_t month, uint16_t dayOfMonth, uint16_t year) {
    int64_t y = year;
    int64_t m;
    if (month > 2) {
        m = month - 3;
    } else {
        m = month + 9;
        y -= 1;
    }
    const int64_t n =
        (y / 100) * 146097 / 4 + ((y % 100) * 1461) / 4 + (m * 153 + 2) / 5 + dayOfMonth;
    // Day 0 sums to 720896, which is 11 * 65536, so keeping the low 16 bits subtracts it. Dates
    // outside the range of day numbers wrap.
    return static_cast<uint16_t>(static_cast<uint64_t>(n) & 0xFFFF);
}

uint16_t DayOfDateSerial(int32_t serial) {
    return static_cast<uint16_t>(static_cast<uint32_t>(serial - 26996) & 0xFFFF);
}

std::string LongDateText(uint16_t day) {
    static const char kWeekdays[] = "Wed Thu Fri Sat Sun Mon Tue ";
    static const char kMonths[] = "Jan-Feb-Mar-Apr-May-Jun-Jul-Aug-Sep-Oct-Nov-Dec-";
    const CalendarDate date = DayToDate(day);
    // Day 0 is a Wednesday, so the list starts there; each 4-character slot carries its own
    // separator.
    std::string text(kWeekdays + (day % 7) * 4, 4);
    // Adding 100 keeps the leading zero: 5 gives 105, then 05.
    text += std::to_string(date.day + 100).substr(1);
    text += '-';
    text.append(kMonths + (date.month - 1) * 4, 4);
    text += std::to_string(date.year);
    return text;
}

std::string ShortDateText(uint16_t day) {
    // Day, month and the year's last two digits of the long text, built
    // directly: every race row shows one.
    static const char kMonths[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const CalendarDate date = DayToDate(day);
    const char text[7] = {static_cast<char>('0' + date.day / 10 % 10),
                          static_cast<char>('0' + date.day % 10),
                          kMonths[(date.month - 1) * 3],
                          kMonths[(date.month - 1) * 3 + 1],
                          kMonths[(date.month - 1) * 3 + 2],
                          static_cast<char>('0' + date.year / 10 % 10),
                          static_cast<char>('0' + date.year % 10)};
    return std::string(text, sizeof text);
}

// Rotates the low 7 bits right by one, since bit 0 of the field is bit 6 of the track: 1 gives 64,
// 2 gives 1. KeyFieldOfTrack rotates back.
uint16_t TrackOfKeyField(uint8_t v) {
    v &= 0x7F;
    return static_cast<uint16_t>((v >> 1) | ((v & 1) << 6));
}

uint16_t KeyFieldOfTrack(uint16_t track) {
    const uint16_t t = track & 0x7F;
    return static_cast<uint16_t>((((t << 1) | (t >> 6)) & 0x7F) << kKeyTrackShift);
}

RaceKeyParts SplitRaceKey(uint16_t key) {
    return {TrackOfKeyField(static_cast<uint8_t>(key >> kKeyTrackShift)),
            static_cast<uint16_t>((key >> kKeyRaceShift) & kKeyRaceMask),
            static_cast<uint16_t>(key & kKeyPositionMask)};
}

// Seven characters: race padded on the left, code, position padded on the right.
std::string RaceKeyText(uint16_t key) {
    const RaceKeyParts parts = SplitRaceKey(key);
    std::string race = std::to_string(parts.race);
    if (race.size() < 2) race.insert(0, 2 - race.size(), ' ');
    const std::string position = (std::to_string(parts.position) + " ").substr(0, 2);
    return race + TrackCode(parts.track) + position;
}

void UnpackNameTo(const uint8_t* packed, size_t packedBytes, size_t count, char* out) {
    count = std::min<size_t>(count, 32);
    if (packedBytes >= 15 && count <= 24) {
        // The common case, 24 characters in 15 bytes, from two words.
        static const char kChars[] = " '-.@ABCDEFGHIJKLMNOPQRSTUVWXYZ\x7F";
        uint64_t high = 0;
        uint64_t low = 0;
        for (size_t i = 0; i < 8; ++i)
            high = (high << 8) | packed[i];
        for (size_t i = 8; i < 15; ++i)
            low = (low << 8) | packed[i];
        // Seven bytes were read; the shift puts their first bit at bit 63.
        low <<= 8;
        // Characters 0-11 lie in the first word, 12 across both, 13-23 in the second.
        const size_t first = std::min<size_t>(count, 12);
        for (size_t i = 0; i < first; ++i)
            out[i] = kChars[(high >> (59 - 5 * i)) & 0x1F];
        // Character 12 is bits 60 to 64: four end the first word and one starts the second.
        if (count > 12) out[12] = kChars[((high << 1) | (low >> 63)) & 0x1F];
        for (size_t i = 13; i < count; ++i)
            out[i] = kChars[(low >> (123 - 5 * i)) & 0x1F];
        return;
    }
    for (size_t i = 0; i < count; ++i)
        out[i] = PackedNameChar(packed, packedBytes, i);
}

int NameCodeOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 60;
    switch (c) {
        case ' ':
            return 0;
        case '\'':
            return 1;
        case '-':
            return 2;
        case '.':
            return 3;
        case '@':
            return 4;
        case '\x7F':
            return 31;
        default:
            return -1;
    }
}

void UnpackName(std::string& s, uint8_t capacity, uint8_t count) {
    count = std::min<uint8_t>(count, 32);
    // Decoded aside because s is the source; capacity cuts only the result.
    char out[32];
    UnpackNameTo(reinterpret_cast<const uint8_t*>(s.data()), s.size(), count, out);
    s.assign(out, std::min(count, capacity));
}

std::string UpperText(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string LowerLetters(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string RepeatChar(uint8_t count, char ch) {
    return std::string(count, ch);
}

std::string PadToWidth(uint8_t width, std::string s) {
    s.resize(width, ' ');
    return s;
}

std::string SignChar(int16_t v) {
    return v < 0 ? "-" : "+";
}

std::string SurfaceMark(uint8_t b) {
    static const char kMarks[] = {' ', 'T', 'i', 't'};
    // This bit wins over the low two, so 0x21 gives * and not T.
    if (b & 0x20) return "*";
    return std::string(1, kMarks[b & 3]);
}

std::string ConditionWord(uint8_t row, uint8_t code) {
    static const std::array<std::array<const char*, 8>, 2> kWords = {{
        {"fast", "good", "slop", "mud ", "slow", "frzn", "hvy ", "wfst"},
        {"firm", "good", "yldg", "soft", "hard", "-5->", "-6->", "-7->"},
    }};
    return kWords[row & 1][code & 7];
}

}  // namespace racelens
