// What is selected in the text pane, and its text as it is copied: a range
// between two places of the pane's lines, which may run across lines, and
// which stays on the lines it covers as newer lines come.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

#include "core/pane_lines.h"

namespace racelens::workstation {

// A place before a character of the pane: the line's number (as PaneLines
// numbers them) and the column before which it stands, 0 the line's start.
struct PanePosition {
    uint64_t line = 0;
    size_t column = 0;
    friend auto operator<=>(const PanePosition&, const PanePosition&) = default;
};

// Where the selection began (the press) and where it now ends (the caret).
struct PaneSelection {
    PanePosition anchor;
    PanePosition focus;

    PanePosition start() const { return anchor < focus ? anchor : focus; }
    PanePosition end() const { return anchor < focus ? focus : anchor; }
    bool empty() const { return anchor == focus; }
    // Whether the character at column of the line is selected.
    bool Covers(uint64_t line, size_t column) const;
};

// The place kept on a line that the pane holds and within its text: a place
// before the oldest line goes to the start of the oldest, one past the
// newest to the end of the newest, one past a line's end to its end.
PanePosition HeldPosition(const PaneLines& lines, PanePosition position);

// The selected characters in UTF-8, a line feed where the selection runs on
// to the next line; what the pane no longer holds is left out.
std::string SelectedText(const PaneLines& lines, const PaneSelection& selection);

}  // namespace racelens::workstation
