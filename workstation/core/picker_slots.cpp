/*
 * Keeps a fixed table of index entries around a centre and moves a window of 15 rows over it
 * without reading the index again. Fill loads the table and resets the window; Press then changes
 * the paging offset and the selected row, and RowSlot turns both into the slot a row shows. The
 * steps stop at pagingBound, so the window stays within the table.
 */
#include "core/picker_slots.h"

#include <algorithm>
#include <stdexcept>

namespace racelens::workstation {

namespace {

constexpr int kPageSteps = 4;

}  // namespace

PickerSlots::PickerSlots(int slotCount, std::string fillerText)
    : reach_(slotCount / 2), filler_(std::move(fillerText)) {
    // An even count would leave no middle slot, and below 15 the paging bound would turn negative:
    // 13 slots give a reach of 6 and a bound of -1.
    if (slotCount < kRows || slotCount % 2 == 0)
        throw std::invalid_argument("a picker needs an odd number of slots, at least 15");
    slots_.assign(static_cast<size_t>(slotCount), PickerSlot{filler_, 0, true});
}

void PickerSlots::Fill(int64_t centre, int64_t positions, const ReadPickerSlot& read) {
    for (int offset = -reach_; offset <= reach_; ++offset) {
        PickerSlot& slot = slots_[static_cast<size_t>(offset + reach_)];
        const int64_t position = centre + offset;
        if (position >= 1 && position <= positions) {
            read(position, slot);
            slot.filler = false;
        } else {
            slot.text = filler_;
            slot.filler = true;
        }
    }
    pagingOffset_ = 0;
    selectedRow_ = kMiddleRow;
}

void PickerSlots::SelectRow(int row) {
    selectedRow_ = std::clamp(row, 0, kRows - 1);
}

const PickerSlot& PickerSlots::SlotAt(int offset) const {
    return slots_[static_cast<size_t>(std::clamp(offset, -reach_, reach_) + reach_)];
}

const PickerSlot& PickerSlots::RowSlot(int row) const {
    return SlotAt(pagingOffset_ + std::clamp(row, 0, kRows - 1) - kMiddleRow);
}

std::vector<std::string> PickerSlots::RowTexts() const {
    std::vector<std::string> texts;
    texts.reserve(kRows);
    for (int row = 0; row < kRows; ++row)
        texts.push_back(RowSlot(row).text);
    return texts;
}

bool PickerSlots::StepUp() {
    if (selectedRow_ != 0 || pagingOffset_ <= -pagingBound()) return false;
    --pagingOffset_;
    return true;
}

bool PickerSlots::StepDown() {
    if (selectedRow_ != kRows - 1 || pagingOffset_ >= pagingBound()) return false;
    ++pagingOffset_;
    return true;
}

bool PickerSlots::Press(PickerKey key) {
    bool moved = false;
    switch (key) {
        // The step comes before the selection moves: Up on row 1 does not scroll and then selects
        // row 0. The other way round, the same press would also scroll.
        case PickerKey::kUp:
            moved = StepUp();
            SelectRow(selectedRow_ - 1);
            break;
        case PickerKey::kDown:
            moved = StepDown();
            SelectRow(selectedRow_ + 1);
            break;
        case PickerKey::kPageUp:
            // The step stands left of the || so that it runs all four times; with moved first,
            // short-circuiting would end the scroll after one step.
            for (int i = 0; i < kPageSteps; ++i)
                moved = StepUp() || moved;
            SelectRow(0);
            break;
        case PickerKey::kPageDown:
            for (int i = 0; i < kPageSteps; ++i)
                moved = StepDown() || moved;
            SelectRow(kRows - 1);
            break;
        case PickerKey::kHome:
            while (StepUp())
                moved = true;
            SelectRow(0);
            break;
        case PickerKey::kEnd:
            while (StepDown())
                moved = true;
            SelectRow(kRows - 1);
            break;
    }
    return moved;
}

}  // namespace racelens::workstation
