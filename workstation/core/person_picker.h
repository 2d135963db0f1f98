// The trainer or jockey name picker without its window: 127 slots of the
// person index around a person, the 15-row window that pages over them,
// and the typed prefix that searches the index and centres the table on
// the person found.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/picker_slots.h"

namespace racelens {
class PersonFiles;
}

namespace racelens::workstation {

class PersonPicker {
  public:
    static constexpr size_t kMaxPrefix = 16;
    static constexpr size_t kSlotChars = 16;  // of the 48-character name

    explicit PersonPicker(PersonFiles& persons);

    // Empties the typed prefix and fills the table around person's place in
    // the index; a person of 0, or one the person map has no place for,
    // opens on the first position. Throws IoError when a record cannot be read.
    void Open(uint16_t person);

    // A paging key: empties the typed prefix first. True when the window moved.
    bool Press(PickerKey key);
    // A typed character (32 to 127; any other is ignored): added to the
    // prefix and searched for. On a match the table is refilled around the
    // person found, row 7 selected; otherwise the character is dropped and
    // nothing else changes. A character past the sixteenth is ignored. True
    // when the table was refilled.
    bool Type(char character);
    // Backspace empties the whole prefix.
    void Backspace() { prefix_.clear(); }

    const std::string& prefix() const { return prefix_; }
    const PickerSlots& table() const { return slots_; }
    // For the window that shows the rows and selects them; it pages
    // through Press, which empties the prefix too.
    PickerSlots& table() { return slots_; }
    void SelectRow(int row) { slots_.SelectRow(row); }
    // The number of the selected row's person; none on a filler row.
    std::optional<uint16_t> chosen() const;
    // Index positions the picker reads: both runs as the header counts them,
    // never past the records the file holds.
    int64_t positions() const;

  private:
    void FillAround(int64_t centre);

    PersonFiles& persons_;
    PickerSlots slots_;
    std::string prefix_;
};

}  // namespace racelens::workstation
