/*
 * Turns a person number or a typed prefix into a position in the person index and refills the slot
 * table around it. Open gets the position from the map and Type from a search; both end in
 * FillAround, which reads the entries from the files. Paging and selection are left to the slots.
 */
#include "core/person_picker.h"

#include <algorithm>

#include "persons.h"

namespace racelens::workstation {

namespace {

const std::string kFiller(PersonPicker::kSlotChars, '@');
// Record numbers of the person index are 16-bit.
constexpr int64_t kLastIndexRecord = 0xFFFF;
// The search gives a record number whose bits 0-14 count.
constexpr uint16_t kFoundBits = 0x7FFF;

}  // namespace

PersonPicker::PersonPicker(PersonFiles& persons)
    : persons_(persons), slots_(kPersonPickerSlots, kFiller) {}

int64_t PersonPicker::positions() const {
    const int64_t counted = int64_t{persons_.n1()} + persons_.n2();
    // Record 0 is not a position, hence the minus one: 201 records give at most 200 positions,
    // even when the header counts 300.
    return std::min({counted, persons_.indexRecords() - 1, kLastIndexRecord});
}

void PersonPicker::FillAround(int64_t centre) {
    const uint16_t mask = persons_.files().numberMask;
    slots_.Fill(centre, positions(), [this, mask](int64_t position, PickerSlot& slot) {
        PersonEntry entry;
        persons_.ReadEntry(static_cast<uint16_t>(position), entry);
        slot.text = entry.name.substr(0, kSlotChars);
        slot.number = entry.number & mask;
    });
}

void PersonPicker::Open(uint16_t person) {
    prefix_.clear();
    const uint16_t number = person & persons_.files().numberMask;
    int64_t centre = 0;
    // The bounds check keeps ReadMap within the map; a map entry of 0 falls through to position 1
    // as well.
    if (number != 0 && number < persons_.mapRecords()) centre = persons_.ReadMap(number);
    // No person to centre on: the start of the index.
    if (centre == 0) centre = 1;
    FillAround(centre);
}

bool PersonPicker::Press(PickerKey key) {
    prefix_.clear();
    return slots_.Press(key);
}

bool PersonPicker::Type(char character) {
    const auto code = static_cast<unsigned char>(character);
    if (code < 32 || code > 127 || prefix_.size() >= kMaxPrefix) return false;
    prefix_ += character;
    PersonEntry entry;
    const uint16_t found = persons_.Find(prefix_, entry) & kFoundBits;
    if (found == 0) {
        // Restores the prefix that last matched, so the next character extends that one.
        prefix_.pop_back();
        return false;
    }
    FillAround(found);
    return true;
}

std::optional<uint16_t> PersonPicker::chosen() const {
    if (!slots_.CanChoose()) return std::nullopt;
    return slots_.SelectedSlot().number;
}

}  // namespace racelens::workstation
