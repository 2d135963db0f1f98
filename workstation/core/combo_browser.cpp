#include "core/combo_browser.h"

#include <algorithm>
#include <utility>

namespace racelens::workstation {

namespace {

// The columns of a line the keys take, counted from 1.
std::string Columns(const std::string& text, size_t first, size_t last) {
    return text.substr(first - 1, last - first + 1);
}

}  // namespace

std::string ComboSortKey(const ComboLine& line, ComboOrder order) {
    const std::string& text = line.text;
    switch (order) {
        case ComboOrder::kHorse:
            return Columns(text, 5, 24);
        case ComboOrder::kHuman:
            return Columns(text, 27, 41) + Columns(text, 5, 11);
        case ComboOrder::kTrack:
            return Columns(text, 55, 57) + Columns(text, 5, 24);
        case ComboOrder::kDate: {
            const uint16_t day = DayOfKey(line.lastRace);
            std::string key;
            key += static_cast<char>(day >> 8);
            key += static_cast<char>(day & 0xFF);
            return key + Columns(text, 5, 24);
        }
    }
    return {};
}

void ComboBrowser::Fill(ComboTable table) {
    lines_ = std::move(table.lines);
    SelectRow(table.selectedRow);
    sortToggle_ = 0;
}

void ComboBrowser::SelectRow(int row) {
    selectedRow_ = row >= 0 && row < static_cast<int>(lines_.size()) ? row : -1;
}

const ComboLine* ComboBrowser::chosen() const {
    return selectedRow_ >= 0 ? &lines_[static_cast<size_t>(selectedRow_)] : nullptr;
}

void ComboBrowser::Choose(ComboOrder order) {
    if (lines_.empty()) return;
    sortToggle_ = static_cast<int>(order);
    Sort(order);
}

void ComboBrowser::Backspace() {
    if (lines_.empty()) return;
    sortToggle_ = (sortToggle_ + 1) % 2;
    Sort(sortToggle_ == 1 ? ComboOrder::kHuman : ComboOrder::kHorse);
}

void ComboBrowser::Sort(ComboOrder order) {
    if (lines_.empty()) return;
    // Strings compare as unsigned bytes, a key that is a prefix of another
    // first.
    struct Keyed {
        std::string key;
        size_t line;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(lines_.size());
    for (size_t i = 0; i < lines_.size(); ++i) {
        keyed.push_back({ComboSortKey(lines_[i], order), i});
    }
    const bool descending = order == ComboOrder::kDate;
    std::stable_sort(keyed.begin(), keyed.end(), [descending](const Keyed& a, const Keyed& b) {
        return descending ? b.key < a.key : a.key < b.key;
    });

    std::vector<ComboLine> sorted;
    sorted.reserve(lines_.size());
    int selected = -1;
    for (const Keyed& k : keyed) {
        if (static_cast<int>(k.line) == selectedRow_) selected = static_cast<int>(sorted.size());
        sorted.push_back(std::move(lines_[k.line]));
    }
    lines_ = std::move(sorted);
    selectedRow_ = selected;
}

}  // namespace racelens::workstation
