/*
 * Keeps the rows of a character screen, written at a cursor or at a given place. Empty, Clear and
 * SetRow decide how long a row is; WriteAt only replaces characters already there, so text written
 * to an empty row is lost.
 */
#include "core/text_screen.h"

namespace racelens::workstation {

namespace {

// Row returns a reference, so its answer for a row out of range must outlive the call.
const std::string kNoRow;

bool InRange(int row) {
    return row >= 0 && row < TextScreen::kRows;
}

}  // namespace

void TextScreen::Empty() {
    for (std::string& row : rows_)
        row.clear();
    cursorRow_ = 0;
    cursorColumn_ = 0;
}

void TextScreen::Clear() {
    for (int r = 1; r <= kPageRows; ++r)
        rows_[r].assign(kPageWidth, ' ');
    cursorRow_ = 1;
    cursorColumn_ = 1;
}

void TextScreen::WriteLine(const std::string& text) {
    WriteAt(cursorRow_, cursorColumn_, text);
    // Moves on even if nothing was written, so the cursor can pass row 63; WriteAt ignores such
    // rows.
    ++cursorRow_;
    cursorColumn_ = 1;
}

void TextScreen::WriteAt(int row, int column, const std::string& text) {
    if (!InRange(row)) return;
    std::string& target = rows_[row];
    // Column c is index c - 1; anything left of column 1 has no place.
    for (size_t i = 0; i < text.size(); ++i) {
        // Signed, so that "ABC" at column 0 puts A at -1, where it is skipped, and B at index 0.
        const long index = static_cast<long>(column) - 1 + static_cast<long>(i);
        if (index < 0) continue;
        if (static_cast<size_t>(index) >= target.size()) break;
        target[static_cast<size_t>(index)] = text[i];
    }
}

void TextScreen::SetRow(int row, std::string text) {
    if (!InRange(row)) return;
    if (text.size() > kRowCapacity) text.resize(kRowCapacity);
    rows_[row] = std::move(text);
}

const std::string& TextScreen::Row(int row) const {
    return InRange(row) ? rows_[row] : kNoRow;
}

void TextScreen::SetPrintTitle(std::string title) {
    if (title.size() > kRowCapacity) title.resize(kRowCapacity);
    printTitle_ = std::move(title);
}

}  // namespace racelens::workstation
