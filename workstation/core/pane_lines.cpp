/*
 * Keeps lines in a ring of slots: a line's number modulo the capacity picks its slot, and the
 * lines held are those numbered from first_ up to but not including end_.
 */
#include "core/pane_lines.h"

#include <algorithm>
#include <cstring>

namespace racelens::workstation {

PaneLines::PaneLines(size_t capacity) : capacity_(std::max<size_t>(capacity, 1)) {}

PaneLines::Slot& PaneLines::SlotOf(uint64_t number) {
    const size_t at = static_cast<size_t>(number % capacity_);
    const size_t block = at / kBlockLines;
    if (block >= blocks_.size()) blocks_.resize(block + 1);
    if (!blocks_[block]) blocks_[block] = std::make_unique<Slot[]>(kBlockLines);
    return blocks_[block][at % kBlockLines];
}

// The number must be one of a held line, since this overload does not allocate the block.
const PaneLines::Slot& PaneLines::SlotOf(uint64_t number) const {
    const size_t at = static_cast<size_t>(number % capacity_);
    return blocks_[at / kBlockLines][at % kBlockLines];
}

void PaneLines::Append(std::string_view line) {
    if (end_ - first_ == capacity_) {
        characters_ -= SlotOf(first_).length;
        ++first_;
    }
    Slot& slot = SlotOf(end_);
    const size_t length = std::min(line.size(), kColumns);
    std::memcpy(slot.bytes.data(), line.data(), length);
    slot.length = static_cast<uint8_t>(length);
    characters_ += length;
    ++end_;
}

void PaneLines::Clear() {
    // Blocks stay allocated for reuse.
    first_ = end_;
    characters_ = 0;
}

std::string_view PaneLines::Line(size_t index) const {
    if (index >= size()) return {};
    const Slot& slot = SlotOf(first_ + index);
    return {slot.bytes.data(), slot.length};
}

}  // namespace racelens::workstation
