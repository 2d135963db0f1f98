/*
 * Checks a number against its map's size before reading, so that an unknown number gives a "none"
 * result instead of a read.
 */
#include "core/number_lookups.h"

#include "horses.h"
#include "persons.h"

namespace racelens::workstation {

bool ReadHorseOfNumber(const Horses& horses, uint32_t number, Record32& horse) {
    if (number >= kHorseNumberLimit || int64_t{number} >= horses.mapRecords()) return false;
    const int32_t record = horses.ReadHorseMap(number);
    if (record <= 0) return false;
    horses.ReadHorseRecord(record, horse);
    return true;
}

std::string PersonNameOfNumber(PersonFiles& persons, uint16_t number) {
    // Masking comes first, so the bound is tested on the index that is really used.
    const uint16_t n = number & persons.files().numberMask;
    if (n >= persons.mapRecords()) return std::string(48, '\x7F');
    return persons.NameOfNumber(n);
}

}  // namespace racelens::workstation
