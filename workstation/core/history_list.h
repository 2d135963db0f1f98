// The horse history list: the last 30 horses shown, most recent first, and
// the walk through them that Left and Right make. Past performances record
// each horse they show; the history window picks one again; the list is
// kept across runs in History.Lst, one entry a line.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace racelens::workstation {

// What an entry holds while it names no horse.
inline constexpr char kEmptyHistoryEntry[] = "@@@@@@@@@@@@@@@@@@@@";

class HistoryList {
  public:
    static constexpr int kEntries = 30;
    static constexpr size_t kEntryCapacity = 31;

    // Any entry that begins with "@" names no horse.
    static bool IsEmptyEntry(const std::string& entry);

    const std::string& Entry(int k) const { return entries_[static_cast<size_t>(k)]; }
    const std::array<std::string, kEntries>& entries() const { return entries_; }

    // The entry selected in the history window.
    int selected() const { return selected_; }
    void Select(int k);

    // A horse was shown under name: it moves to (or enters) entry 0, unless
    // it is there already or the history is being walked.
    void Record(const std::string& name);
    // Entry k moves to the top and is selected; false (and nothing moves)
    // when it names no horse.
    bool Pick(int k);
    // The entry the history window's Down key leaves selected: it does not
    // step past the last filled entry, except from entry 0.
    int RowAfterDown(int k) const;

    // The walk: once Left or Right has walked, the list stops recording and
    // the walk goes on from where it stood, until the program ends.
    bool walking() const { return walking_; }
    int walkIndex() const { return walkIndex_; }
    // A horse is about to be shown: the walk starts over unless walking.
    void RestartWalk();
    const std::string& WalkBack();
    const std::string& WalkForward();

    // Names read from a file go into entries 0 to n - 1; the rest stay.
    void Load(const std::vector<std::string>& names);
    // The list becomes exactly these names, empty entries after them.
    void Replace(const std::vector<std::string>& names);
    void Clear() { Replace({}); }

  private:
    std::array<std::string, kEntries> entries_ = EmptyEntries();
    int selected_ = 0;
    bool walking_ = false;
    int walkIndex_ = 0;

    static std::array<std::string, kEntries> EmptyEntries();
};

// The entries a history file holds: at most 30 lines (ended by CR LF or LF),
// at most 31 characters of each. A blank line, or one with a character the
// name entry field cannot hold, gives an empty entry; letters are
// upper-cased.
std::vector<std::string> ParseHistoryText(const std::string& text);
// All 30 entries, one a line, each ended by CR LF.
std::string HistoryText(const HistoryList& list);

}  // namespace racelens::workstation
