// Where the printed screen goes on the page. Positions are dots of a
// 600-dpi page; the printer's own resolution is the printer layer's affair,
// so that every printer gets the same page.
#pragma once

#include <cstdint>
#include <string>

namespace racelens::workstation {

inline constexpr int kDotsPerInch = 600;

inline constexpr int kFirstPrintedRow = 1;
inline constexpr int kLastPrintedRow = 60;

// The title's place on each page, and the top of the body before its half
// quarter step.
inline constexpr int64_t kTitleX = 525;
inline constexpr int64_t kTitleY = 75;
inline constexpr int64_t kBodyTop = 325;

// How many rows go on one page, from two preferred counts a and b and the
// number of rows to print n: a multiple of 4 from 32 to 64.
int LinesPerPage(int a, int b, int n);

// Both preferred counts at 64: the 60 rows fit one page.
inline constexpr int kPreferredLinesPerPage = 64;
int ScreenLinesPerPage();

struct PageGeometry {
    int64_t lineHeight = 0;   // h
    int64_t quarterStep = 0;  // q
    int64_t firstLineY = 0;   // the top of the first body line
};

// For a page pageHeight dots high with linesPerPage rows on it:
// h = trunc(pageHeight x 0.9375 / (linesPerPage x 1.0625)), q = trunc(h / 4),
// first line at trunc(q / 2) + 325.
PageGeometry GeometryOf(int64_t pageHeight, int linesPerPage);

// A row as the printer's font can show it: characters above 127 (the box
// and line characters of code page 437) become "-".
std::string PrintedRow(const std::string& row);

}  // namespace racelens::workstation
