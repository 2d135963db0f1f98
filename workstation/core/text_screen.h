// The page every view draws into: 64 rows of at most 127 code page 437
// characters, of which rows 1 to 25 are the visible 80-column page. Views
// draw the whole page here and hand it to the text pane in one step.
#pragma once

#include <array>
#include <string>

namespace racelens::workstation {

class TextScreen {
  public:
    static constexpr int kRows = 64;
    static constexpr size_t kRowCapacity = 127;
    static constexpr size_t kPageWidth = 80;
    static constexpr int kPageRows = 25;   // rows 1 to 25
    static constexpr int kShownRows = 24;  // rows 1 to 24 go to the pane

    // Every row becomes empty; the cursor goes to row 0, column 0.
    void Empty();
    // Rows 1 to 25 become 80 spaces, the other rows stay; cursor to 1, 1.
    void Clear();

    // Writes text at the cursor, then moves the cursor to column 1 of the
    // next row. An empty text only moves the cursor.
    void WriteLine(const std::string& text);
    // Copies text over row from column (1 is the first character) on;
    // characters beyond the row's length, or before column 1, are dropped,
    // and a row outside 0 to 63 is left alone. Neither the row's length nor
    // the cursor changes.
    void WriteAt(int row, int column, const std::string& text);

    // Replaces a row outright, cut to its capacity; for the start-up banner,
    // which is laid in before any view has cleared the screen.
    void SetRow(int row, std::string text);

    // The row's text; an empty text for a row outside 0 to 63.
    const std::string& Row(int row) const;

    int cursorRow() const { return cursorRow_; }
    int cursorColumn() const { return cursorColumn_; }

    // Printed above the page; the past-performance view sets it.
    const std::string& printTitle() const { return printTitle_; }
    void SetPrintTitle(std::string title);

  private:
    std::array<std::string, kRows> rows_;
    int cursorRow_ = 0;
    int cursorColumn_ = 0;
    std::string printTitle_;
};

}  // namespace racelens::workstation
