/*
 * Keeps a fixed row of 30 names with the newest first, and turns it into file text and back.
 * Record and Pick both bring one name to entry 0 by moving the names above it down one place,
 * while Load and Replace write entries in the order given. A walk sets a flag that nothing here
 * clears, and from then on Record changes nothing.
 */
#include "core/history_list.h"

#include <algorithm>

#include "core/name_filter.h"
#include "utilities.h"

namespace racelens::workstation {

namespace {

constexpr int kLast = HistoryList::kEntries - 1;

std::string Cut(std::string name) {
    if (name.size() > HistoryList::kEntryCapacity) name.resize(HistoryList::kEntryCapacity);
    return name;
}

// A line as an entry: what the name entry field could have held, or empty.
std::string EntryOfLine(const std::string& line) {
    if (line.find_first_not_of(' ') == std::string::npos) return kEmptyHistoryEntry;
    for (char c : line) {
        const FilteredCharacter filtered = FilterCharacter(static_cast<unsigned char>(c));
        // The test on c < ' ' refuses control characters such as a tab, whatever the filter says
        // of them.
        if (filtered.action != CharacterAction::kPass || c < ' ') return kEmptyHistoryEntry;
    }
    return UpperText(line);
}

}  // namespace

std::array<std::string, HistoryList::kEntries> HistoryList::EmptyEntries() {
    std::array<std::string, kEntries> entries;
    entries.fill(kEmptyHistoryEntry);
    return entries;
}

bool HistoryList::IsEmptyEntry(const std::string& entry) {
    return !entry.empty() && entry[0] == '@';
}

void HistoryList::Select(int k) {
    selected_ = std::clamp(k, 0, kLast);
}

void HistoryList::Record(const std::string& name) {
    const std::string s = Cut(name);
    if (entries_[0] == s || walking_) return;
    int k = kLast;
    for (int i = 1; i < kEntries; ++i) {
        if (entries_[static_cast<size_t>(i)] == s) {
            k = i;
            break;
        }
    }
    // Entries 0 to k - 1 move down one and cover entry k, which is the name's old place or else
    // the last entry. Recording C over A, B, C finds k = 2 and gives C, A, B.
    std::move_backward(entries_.begin(), entries_.begin() + k, entries_.begin() + k + 1);
    entries_[0] = s;
    selected_ = 0;
}

bool HistoryList::Pick(int k) {
    // The range is tested first, because Entry does not check its index.
    if (k < 0 || k > kLast || IsEmptyEntry(Entry(k))) return false;
    std::rotate(entries_.begin(), entries_.begin() + k, entries_.begin() + k + 1);
    selected_ = 0;
    return true;
}

int HistoryList::RowAfterDown(int k) const {
    if (k >= kLast) return kLast;
    if (k != 0 && IsEmptyEntry(Entry(k + 1))) return k;
    return k + 1;
}

void HistoryList::RestartWalk() {
    if (!walking_) walkIndex_ = 0;
}

const std::string& HistoryList::WalkBack() {
    walking_ = true;
    // From entry 0 this goes to 29, and empty entries are not skipped.
    walkIndex_ = walkIndex_ - 1 < 0 ? kLast : walkIndex_ - 1;
    return Entry(walkIndex_);
}

const std::string& HistoryList::WalkForward() {
    walking_ = true;
    walkIndex_ = walkIndex_ + 1 > kLast ? 0 : walkIndex_ + 1;
    return Entry(walkIndex_);
}

void HistoryList::Load(const std::vector<std::string>& names) {
    for (size_t i = 0; i < names.size() && i < entries_.size(); ++i)
        entries_[i] = Cut(names[i]);
}

void HistoryList::Replace(const std::vector<std::string>& names) {
    entries_ = EmptyEntries();
    Load(names);
    selected_ = 0;
}

std::vector<std::string> ParseHistoryText(const std::string& text) {
    std::vector<std::string> names;
    size_t start = 0;
    while (start < text.size() && names.size() < HistoryList::kEntries) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The CR is gone before the cut, so 31 letters and a CR stay whole, and the cut comes
        // before the character check.
        names.push_back(EntryOfLine(Cut(std::move(line))));
        start = end + 1;
    }
    return names;
}

std::string HistoryText(const HistoryList& list) {
    std::string text;
    for (const std::string& entry : list.entries())
        text += entry + "\r\n";
    return text;
}

}  // namespace racelens::workstation
