/*
 * Fills the picker's slots with names from the horse index and turns a chosen slot back into a
 * plain name. HorseIndexPositions sets the limit that FillHorsePicker hands to the slots along
 * with the reading function.
 */
#include "core/horse_picker.h"

#include <algorithm>

#include "horses.h"

namespace racelens::workstation {

namespace {

constexpr size_t kShownCharacters = 24;

}  // namespace

PickerSlots MakeHorsePickerSlots() {
    return PickerSlots(kHorsePickerSlots, std::string(31, '\x7F'));
}

int64_t HorseIndexPositions(const Horses& horses) {
    // Widened before adding, so two large counts cannot overflow 32 bits.
    const int64_t counted = int64_t{horses.n1()} + horses.n2();
    // One record is taken off for the header; a count of 500000 over nine stored names gives 9.
    return std::clamp<int64_t>(counted, 0, std::max<int64_t>(horses.indexRecords() - 1, 0));
}

void FillHorsePicker(PickerSlots& slots, const Horses& horses, int64_t nearest) {
    slots.Fill(nearest, HorseIndexPositions(horses), [&horses](int64_t position, PickerSlot& slot) {
        Record32 record;
        horses.ReadHorseRecord(position, record);
        slot.text = HorseName(record, kShownCharacters);
    });
}

std::string PickedHorseName(const PickerSlot& slot) {
    const size_t end = slot.text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : slot.text.substr(0, end + 1);
}

}  // namespace racelens::workstation
