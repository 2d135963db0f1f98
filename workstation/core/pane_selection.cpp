/*
 * Orders, clamps and copies a selection: its ends are first brought onto the lines still held,
 * then each covered line's part is cut out as code page 437 bytes and converted.
 */
#include "core/pane_selection.h"

#include <algorithm>

#include "core/pane_text.h"

namespace racelens::workstation {

bool PaneSelection::Covers(uint64_t line, size_t column) const {
    const PanePosition at{line, column};
    // Line is compared before column and the end is excluded, so any column of a line strictly
    // between the two ends is covered.
    return start() <= at && at < end();
}

PanePosition HeldPosition(const PaneLines& lines, PanePosition position) {
    if (lines.empty()) return {lines.endNumber(), 0};
    if (position.line < lines.firstNumber()) return {lines.firstNumber(), 0};
    if (position.line >= lines.endNumber()) {
        const uint64_t last = lines.endNumber() - 1;
        return {last, lines.Line(lines.size() - 1).size()};
    }
    const size_t length = lines.Line(static_cast<size_t>(position.line - lines.firstNumber())).size();
    return {position.line, std::min(position.column, length)};
}

std::string SelectedText(const PaneLines& lines, const PaneSelection& selection) {
    if (lines.empty() || selection.empty()) return {};
    // Clamping keeps the order of the ends; a selection wholly before the oldest line shrinks to
    // one place and gives an empty text.
    const PanePosition start = HeldPosition(lines, selection.start());
    const PanePosition end = HeldPosition(lines, selection.end());
    std::string text;
    for (uint64_t n = start.line; n <= end.line; ++n) {
        const std::string_view line = lines.Line(static_cast<size_t>(n - lines.firstNumber()));
        const size_t from = n == start.line ? start.column : 0;
        const size_t to = n == end.line ? end.column : line.size();
        if (n != start.line) text += '\n';
        if (from < to) text += PaneTextUtf8(line.substr(from, to - from));
    }
    return text;
}

}  // namespace racelens::workstation
