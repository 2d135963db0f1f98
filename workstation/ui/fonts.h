// The fonts of the workstation's windows. The fonts the windows were laid
// out for are asked for first; where one is not installed a font of the
// same kind stands in.
#pragma once

#include <QFont>

namespace racelens::workstation {

// "Lucida Console" or a console-style monospaced font, pixelSize high.
QFont ConsoleFont(int pixelSize, bool bold = false);

// ConsoleFont at the largest size whose characters fit rows rowHeight
// pixels high, so that a list of so many rows shows them whole.
QFont ConsoleFontForRows(int rowHeight, bool bold = false);

// "Consolas" or a monospaced font: the name entry field.
QFont EntryFont(int pixelSize);

// "Courier New" bold, or a monospaced font, points high: the printed screen.
QFont PrinterFont(int points);

// The text pane's font: monospaced, holding the code page 437 box and line
// characters, at the largest size whose lines fit cellHeight pixels, and
// widened to cells of at most cellWidth pixels, so that a page of 24 rows of
// 80 columns fills the pane as the terminal font's did.
QFont ScreenFont(int cellHeight, int cellWidth);

}  // namespace racelens::workstation
