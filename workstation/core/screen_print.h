// Printing the screen: rows 1 to 60 of the text screen under its print
// title, in a fixed-pitch font, as many rows a page as the page rule gives.
#pragma once

#include <optional>
#include <string>

#include "core/print_device.h"
#include "core/print_layout.h"
#include "core/text_screen.h"

namespace racelens::workstation {

// Prints the screen on device, linesPerPage rows a page, each page under the
// print title. Lines are at least the body font's own line spacing apart; a
// row that would then run past the page's end starts a new page, unless it
// and every row after it are blank, which are left off. Gives the message for the user when the printing failed (the
// document is then given up); nothing once the document went to the
// printer. The screen is only read.
std::optional<std::string> PrintScreen(const TextScreen& screen, PrintDevice& device,
                                       int linesPerPage = ScreenLinesPerPage());

// Lays the screen's rows on pages of a document that device has begun, as
// PrintScreen does; page counts the document's pages so far (0 before its
// first) and goes on counting, so that several screens make one document.
// Gives what failed («could not add page 3»); the caller then gives the
// document up.
std::optional<std::string> LayScreenPages(const TextScreen& screen, PrintDevice& device,
                                          int linesPerPage, int& page);

}  // namespace racelens::workstation
