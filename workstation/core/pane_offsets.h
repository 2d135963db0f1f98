// The text pane's lines as the one text that screen readers and other tools
// read: the lines in order, a line feed between each two, every byte one
// character. Offsets count characters from the oldest line's start.
#pragma once

#include <cstddef>
#include <string>

#include "core/pane_lines.h"
#include "core/pane_selection.h"

namespace racelens::workstation {

// The characters of the whole text, line feeds counted.
size_t CharacterCount(const PaneLines& lines);
// The place of a character offset; offsets past the end go to the end.
PanePosition PositionOfOffset(const PaneLines& lines, size_t offset);
// The character offset of a place, kept on the lines held.
size_t OffsetOfPosition(const PaneLines& lines, PanePosition position);
// The characters from start up to end in UTF-8, line feeds included.
std::string TextBetween(const PaneLines& lines, size_t start, size_t end);

}  // namespace racelens::workstation
