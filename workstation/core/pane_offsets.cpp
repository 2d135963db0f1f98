/*
 * Converts between offsets in the joined text and line positions by walking the held lines from
 * the oldest, taking each line's length plus one for its line feed.
 */
#include "core/pane_offsets.h"

namespace racelens::workstation {

size_t CharacterCount(const PaneLines& lines) {
    // Lines of 2 and 3 characters give 2 + 3 + 1 = 6.
    return lines.empty() ? 0 : lines.characters() + lines.size() - 1;
}

PanePosition PositionOfOffset(const PaneLines& lines, size_t offset) {
    if (lines.empty()) return {lines.endNumber(), 0};
    size_t left = offset;
    for (size_t i = 0; i < lines.size(); ++i) {
        const size_t length = lines.Line(i).size();
        // A line's end and the line feed after it are one place.
        if (left <= length) return {lines.firstNumber() + i, left};
        // With those lines offset 3 leaves 3 - 3 = 0, the start of the second line.
        left -= length + 1;
    }
    return HeldPosition(lines, {lines.endNumber(), 0});
}

size_t OffsetOfPosition(const PaneLines& lines, PanePosition position) {
    if (lines.empty()) return 0;
    // Clamping first keeps the walk below within the held lines.
    const PanePosition held = HeldPosition(lines, position);
    size_t offset = 0;
    for (uint64_t n = lines.firstNumber(); n < held.line; ++n)
        offset += lines.Line(static_cast<size_t>(n - lines.firstNumber())).size() + 1;
    return offset + held.column;
}

std::string TextBetween(const PaneLines& lines, size_t start, size_t end) {
    if (end <= start) return {};
    return SelectedText(lines, {PositionOfOffset(lines, start), PositionOfOffset(lines, end)});
}

}  // namespace racelens::workstation
