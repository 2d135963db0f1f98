/*
 * Keeps two lists: all_ has the whole table in its current order, lines_ has copies of the lines
 * that pass the filters, and shownAt_ gives for a shown row its index in all_. Fill, the filter
 * calls and Sort change all_ or the filters and then end in Narrow, which rebuilds the shown list
 * and sets the selection. selectedRow_ counts shown rows, so it is turned into an index of all_
 * before the lists are rebuilt. Sort keys are bytes cut from fixed columns of a line's text.
 */
#include "core/combo_browser.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "charts.h"

namespace racelens::workstation {

namespace {

// Columns first to last (counted from 1) of text into key; what the text
// does not reach stays 0.
unsigned char* Columns(const std::string& text, size_t first, size_t last, unsigned char* key) {
    // key moves on even where the text has ended, so the next part starts at a fixed offset.
    for (size_t c = first; c <= last; ++c, ++key)
        if (c <= text.size()) *key = static_cast<unsigned char>(text[c - 1]);
    return key;
}

}  // namespace

void ComboBrowser::Recount(ComboFigures& figures) const {
    figures.starts = figures.personWins = figures.inTheMoney = 0;
    for (const ComboStart& start : figures.personStarts) {
        if (!filters_.Counts(start, reference_)) continue;
        ++figures.starts;
        if (start.won()) ++figures.personWins;
        if (start.inTheMoney()) ++figures.inTheMoney;
    }
}

ComboSummary ComboBrowser::recordSummary() const {
    return SummarizeRecord(record_, filters_, reference_);
}

void ComboSortKey(const ComboLine& line, ComboOrder order, unsigned char* key) {
    std::fill_n(key, kComboSortKeyWidth, 0);
    const std::string& text = line.text;
    switch (order) {
        case ComboOrder::kHorse:
            Columns(text, 5, 24, key);
            break;
        case ComboOrder::kHuman:
            // The inner call runs first and returns where the next part starts: 15 bytes of the
            // other person's name, then 7 of the horse's.
            Columns(text, 5, 11, Columns(text, 27, 41, key));
            break;
        case ComboOrder::kTrack:
            Columns(text, 5, 24, Columns(text, 55, 57, key));
            break;
        case ComboOrder::kDate: {
            // The day number high byte first, then the name.
            const uint16_t day = DayOfKey(line.lastRace);
            // With the low byte first, memcmp would put day 0x01FF after day 0x0200.
            key[0] = static_cast<unsigned char>(day >> 8);
            key[1] = static_cast<unsigned char>(day & 0xFF);
            Columns(text, 5, 24, key + 2);
            break;
        }
    }
}

void ComboBrowser::Fill(ComboTable table) {
    all_ = std::move(table.lines);
    reference_ = table.reference;
    record_ = std::move(table.record);
    filters_.Reset();
    sortToggle_ = 0;
    Narrow(table.selectedRow, false);
}

void ComboBrowser::SetFilter(ComboFilter filter, bool checked) {
    filters_.Set(filter, checked);
    // shownAt_ is read here, before Narrow clears it.
    Narrow(selectedRow_ >= 0 ? static_cast<int>(shownAt_[static_cast<size_t>(selectedRow_)]) : -1,
           true);
}

void ComboBrowser::ResetFilters() {
    filters_.Reset();
    Narrow(selectedRow_ >= 0 ? static_cast<int>(shownAt_[static_cast<size_t>(selectedRow_)]) : -1,
           true);
}

void ComboBrowser::Narrow(int selected, bool ruleWhenHidden) {
    lines_.clear();
    shownAt_.clear();
    int row = -1;
    int followedRow = -1;
    for (size_t i = 0; i < all_.size(); ++i) {
        if (!filters_.Pass(all_[i], reference_)) continue;
        const int shown = static_cast<int>(lines_.size());
        if (static_cast<int>(i) == selected) row = shown;
        // Keeps the first shown line of the followed horse, should it have several.
        if (followedRow < 0 && all_[i].horseNumber == reference_.followedHorse) followedRow = shown;
        lines_.push_back(all_[i]);
        // The copy is recounted, not the line in all_, so the full counts return when the race
        // boxes are cleared.
        if (filters_.anyRaceBox()) Recount(lines_.back().figures);
        shownAt_.push_back(static_cast<uint32_t>(i));
    }
    // Rows count from 0: 10 lines give row 5, 100 lines give min(50, 23) = 23.
    if (ruleWhenHidden && row < 0 && !lines_.empty())
        row = followedRow >= 0 ? followedRow : std::min(static_cast<int>(lines_.size()) / 2, 23);
    selectedRow_ = row;
}

void ComboBrowser::SelectRow(int row) {
    selectedRow_ = row >= 0 && row < static_cast<int>(lines_.size()) ? row : -1;
}

const ComboLine* ComboBrowser::chosen() const {
    // Points into lines_, so it holds only until Narrow next rebuilds the list.
    return selectedRow_ >= 0 ? &lines_[static_cast<size_t>(selectedRow_)] : nullptr;
}

void ComboBrowser::Choose(ComboOrder order) {
    if (lines_.empty()) return;
    sortToggle_ = static_cast<int>(order);
    Sort(order);
}

void ComboBrowser::Backspace() {
    if (lines_.empty()) return;
    // After a choice of order 2 the toggle goes to 1, after order 3 to 0.
    sortToggle_ = (sortToggle_ + 1) % 2;
    Sort(sortToggle_ == 1 ? ComboOrder::kHuman : ComboOrder::kHorse);
}

void ComboBrowser::Sort(ComboOrder order) {
    if (lines_.empty()) return;
    // Each key beside its line's number, sorted as they stand: a sort of
    // 60,000 lines walks its keys in order instead of looking each one up.
    struct Keyed {
        std::array<unsigned char, kComboSortKeyWidth> key;
        uint32_t line;
    };
    const size_t count = all_.size();
    std::vector<Keyed> keyed(count);
    for (size_t i = 0; i < count; ++i) {
        ComboSortKey(all_[i], order, keyed[i].key.data());
        keyed[i].line = static_cast<uint32_t>(i);
    }
    const bool descending = order == ComboOrder::kDate;
    std::stable_sort(keyed.begin(), keyed.end(), [descending](const Keyed& a, const Keyed& b) {
        const int c = std::memcmp(a.key.data(), b.key.data(), kComboSortKeyWidth);
        // Descending turns the whole key round, names included; lines with equal keys keep their
        // earlier order either way.
        return descending ? c > 0 : c < 0;
    });

    // Taken before the lines move, since k.line below is also an index into the old order.
    const int before =
        selectedRow_ >= 0 ? static_cast<int>(shownAt_[static_cast<size_t>(selectedRow_)]) : -1;
    std::vector<ComboLine> lines;
    lines.reserve(count);
    int selected = -1;
    for (const Keyed& k : keyed) {
        if (static_cast<int>(k.line) == before) selected = static_cast<int>(lines.size());
        lines.push_back(std::move(all_[k.line]));
    }
    all_ = std::move(lines);
    // With false, a sort made without a selection does not bring one about.
    Narrow(selected, false);
}

}  // namespace racelens::workstation
