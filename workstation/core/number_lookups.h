// Horses and persons by number, for the views that show whatever a chart
// or horse list names: a number past the end of its map has no horse or
// person, as a map entry of 0 has none, rather than being a read past the
// file that would end the whole page.
#pragma once

#include <cstdint>
#include <string>

#include "records.h"

namespace racelens {
class Horses;
class PersonFiles;
}  // namespace racelens

namespace racelens::workstation {

// Reads the record of horse number into horse; false when there is none.
bool ReadHorseOfNumber(const Horses& horses, uint32_t number, Record32& horse);

// The 48-character name of person number (masked to the kind's bits); 48
// characters 127 when there is none.
std::string PersonNameOfNumber(PersonFiles& persons, uint16_t number);

}  // namespace racelens::workstation
