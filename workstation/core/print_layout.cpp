/*
 * Works out how many rows go on a printed page, where its lines stand, and which characters a row
 * prints.
 */
#include "core/print_layout.h"

#include <algorithm>

namespace racelens::workstation {

namespace {

constexpr int kFewestLines = 32;
constexpr int kMostLines = 64;

int RoundedUpTo4(int n) {
    return (n + 3) / 4 * 4;
}

int Preferred(int count) {
    return std::clamp(count, kFewestLines, kMostLines) / 4 * 4;
}

}  // namespace

int LinesPerPage(int a, int b, int n) {
    a = Preferred(a);
    b = Preferred(b);
    // Lowering a to b keeps a no greater than b, which std::clamp requires below.
    if (b < a) a = b;
    if (a >= n) return a;
    if (b >= n) return RoundedUpTo4(n);
    if (n <= 2 * b) {
        // Shares the rows over two pages: with a 32, b 64 and n 100, half of 100 is 50, rounded up
        // to 52.
        const int c = RoundedUpTo4(RoundedUpTo4(n) / 2);
        return std::clamp(c, a, b);
    }
    return a;
}

int ScreenLinesPerPage() {
    return LinesPerPage(kPreferredLinesPerPage, kPreferredLinesPerPage,
                        kLastPrintedRow - kFirstPrintedRow + 1);
}

PageGeometry GeometryOf(int64_t pageHeight, int linesPerPage) {
    PageGeometry geometry;
    // 0.9375 / 1.0625 is 15 / 17: whole numbers keep the truncation exact.
    if (linesPerPage > 0) geometry.lineHeight = pageHeight * 15 / (int64_t{linesPerPage} * 17);
    geometry.quarterStep = geometry.lineHeight / 4;
    geometry.firstLineY = geometry.quarterStep / 2 + kBodyTop;
    return geometry;
}

std::string PrintedRow(const std::string& row) {
    std::string printed = row;
    // Where char is signed, bytes above 127 are negative, so the comparison needs the cast.
    for (char& c : printed)
        if (static_cast<unsigned char>(c) > 127) c = '-';
    return printed;
}

}  // namespace racelens::workstation
