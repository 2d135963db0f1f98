// The horse name picker as show horse uses it: 255 names of the horse index
// around the place where a name that was not found would stand, each
// unpacked to 24 characters, and 31 characters 127 for positions outside
// the index.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/picker_slots.h"

namespace racelens {
class Horses;
}

namespace racelens::workstation {

// What shows the picker: the window in the program, a stand-in in tests.
class HorseNamePicker {
  public:
    virtual ~HorseNamePicker() = default;
    // Shows the picker on the names around index position nearest and
    // gives the name confirmed in it, without trailing spaces; nothing when
    // the picker was closed any other way.
    virtual std::optional<std::string> ChooseHorse(int64_t nearest) = 0;
};

PickerSlots MakeHorsePickerSlots();

// The positions the picker may read: the records of both runs as the
// header counts them, but never past the records the file holds.
int64_t HorseIndexPositions(const Horses& horses);

// Fills slots around nearest from the horse index.
void FillHorsePicker(PickerSlots& slots, const Horses& horses, int64_t nearest);

// A chosen slot's name as show horse looks it up and records it.
std::string PickedHorseName(const PickerSlot& slot);

}  // namespace racelens::workstation
