// The slot table of a name picker: the entries of an index around a centre
// position, read once when the picker opens, and the window of 15 rows that
// pages over them. The horse picker holds 255 slots, the trainer and jockey
// pickers 127 each; what a slot holds comes from the picker's own reader, so
// one table serves all three. Positions outside the index show the filler
// text, and such a row cannot be chosen.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace racelens::workstation {

struct PickerSlot {
    std::string text;     // code page 437
    uint16_t number = 0;  // the person number, for the trainer and jockey pickers
    bool filler = true;   // the slot's position lies outside the index
};

// Reads index position (1 or more) into the slot's text and number.
using ReadPickerSlot = std::function<void(int64_t position, PickerSlot& slot)>;

// The keys a picker pages with.
enum class PickerKey { kUp, kDown, kPageUp, kPageDown, kHome, kEnd };

inline constexpr int kHorsePickerSlots = 255;   // offsets -127 to +127
inline constexpr int kPersonPickerSlots = 127;  // offsets -63 to +63

class PickerSlots {
  public:
    static constexpr int kRows = 15;
    static constexpr int kMiddleRow = 7;

    // slotCount is odd: the offsets run from -(slotCount / 2) to +(slotCount / 2),
    // and the paging offset 7 less each way, so that the window of rows never
    // leaves the table. Every slot starts as filler.
    PickerSlots(int slotCount, std::string fillerText);

    // Refills every slot around centre. Positions 1 to positions are read
    // with read; any other position gets the filler text and keeps the
    // number its slot held. Then the paging offset is 0 and row 7 selected.
    // positions is what the index holds, computed by the caller from the
    // header's counts and bounded by the records in the file.
    void Fill(int64_t centre, int64_t positions, const ReadPickerSlot& read);

    int reach() const { return reach_; }                     // 127 for the horse picker
    int pagingBound() const { return reach_ - kMiddleRow; }  // 120 for the horse picker
    int pagingOffset() const { return pagingOffset_; }
    int selectedRow() const { return selectedRow_; }
    // Rows outside 0 to 14 are taken as the nearest row.
    void SelectRow(int row);

    // The slot at offset -reach to +reach from the centre.
    const PickerSlot& SlotAt(int offset) const;
    // Row r shows the slot at offset pagingOffset + r - 7.
    const PickerSlot& RowSlot(int row) const;
    const PickerSlot& SelectedSlot() const { return RowSlot(selectedRow_); }
    std::vector<std::string> RowTexts() const;
    // A filler row cannot be chosen.
    bool CanChoose() const { return !SelectedSlot().filler; }

    // A key going down: first the paging (the window moves only from the
    // top or bottom row, and never past its bound), then what the key does
    // in the list itself (Up one row up, Page Up and Home to the top row,
    // and so on). True when the window moved.
    bool Press(PickerKey key);

  private:
    bool StepUp();
    bool StepDown();

    int reach_;
    std::string filler_;
    std::vector<PickerSlot> slots_;  // slot of offset i at index i + reach
    int pagingOffset_ = 0;
    int selectedRow_ = kMiddleRow;
};

}  // namespace racelens::workstation
