// The lines the text pane GLASS holds: code page 437 rows, the newest
// kPaneLinesKept of them, in a ring that lets the oldest line go as each new
// one comes once it is full, so that a day's lookups stay and the program's
// size stays bounded however long it runs. Each line keeps its number while
// older lines go, so that a selection can say which lines it covers.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace racelens::workstation {

inline constexpr size_t kPaneLinesKept = 100000;

class PaneLines {
  public:
    // A line holds at most the pane's 80 columns; the rest is cut.
    static constexpr size_t kColumns = 80;

    explicit PaneLines(size_t capacity = kPaneLinesKept);

    // Adds the line after the others; the oldest goes when capacity are held.
    void Append(std::string_view line);
    // Lets every line go; the numbers go on from where they were.
    void Clear();

    size_t size() const { return static_cast<size_t>(end_ - first_); }
    bool empty() const { return end_ == first_; }
    size_t capacity() const { return capacity_; }
    // The number of the oldest line held, and one past the newest's.
    uint64_t firstNumber() const { return first_; }
    uint64_t endNumber() const { return end_; }
    // The characters of the lines held, line feeds between them not counted.
    size_t characters() const { return characters_; }

    // Line index of those held, 0 the oldest; an empty text past the newest.
    std::string_view Line(size_t index) const;

  private:
    // Storage comes in blocks of lines as the pane fills, so that a pane
    // that holds a page costs a page.
    static constexpr size_t kBlockLines = 1024;
    struct Slot {
        uint8_t length = 0;
        std::array<char, kColumns> bytes;
    };

    Slot& SlotOf(uint64_t number);
    const Slot& SlotOf(uint64_t number) const;

    size_t capacity_;
    std::vector<std::unique_ptr<Slot[]>> blocks_;
    uint64_t first_ = 0;
    uint64_t end_ = 0;
    size_t characters_ = 0;
};

}  // namespace racelens::workstation
