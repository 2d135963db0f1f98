/*
 * Draws the rows of a text screen on a print device and turns a failed step into one message for
 * the user. PrintScreen begins the document, has LayScreenPages fill it, and then ends it, or
 * aborts it when a page fails. LayScreenPages gives only a bare reason, which Failure completes
 * with the device's name.
 */
#include "core/screen_print.h"

#include <algorithm>

namespace racelens::workstation {

namespace {

std::string Failure(const PrintDevice& device, const std::string& what) {
    const std::string reason = device.FailureReason();
    std::string text = "The screen was not printed: " + device.Name() + " " + what;
    if (!reason.empty()) text += ": " + reason;
    // A reason may bring its own full stop, which is then not doubled.
    return text.ends_with('.') ? text : text + ".";
}

// Whether rows from r to the last printed one hold nothing but spaces.
bool BlankFrom(const TextScreen& screen, int r) {
    for (; r <= kLastPrintedRow; ++r)
        if (screen.Row(r).find_first_not_of(' ') != std::string::npos) return false;
    return true;
}

}  // namespace

std::optional<std::string> LayScreenPages(const TextScreen& screen, PrintDevice& device,
                                          int linesPerPage, int& page) {
    const PageGeometry geometry = GeometryOf(device.PageHeight(), linesPerPage);
    const std::string title = screen.printTitle();

    const int64_t pageHeight = device.PageHeight();
    int line = 0;
    int64_t y = 0;
    int64_t lineHeight = geometry.lineHeight;
    for (int r = kFirstPrintedRow; r <= kLastPrintedRow; ++r) {
        // On a 6600-dot page with rows 113 dots apart from 336 on, row 56 would reach from 6551 to
        // 6664 and is past the end. Before the first page no row has a place yet, hence the check
        // of line.
        const bool pastTheEnd = line > 0 && y + lineHeight > pageHeight;
        if (pastTheEnd && BlankFrom(screen, r)) break;
        if (line == linesPerPage || pastTheEnd) line = 0;
        if (line == 0) {
            // The document's first page is begun with it.
            if (page > 0 && !device.NewPage())
                return "could not add page " + std::to_string(page + 1);
            // Counted only once the page exists, so the message above names the page that failed
            // as page + 1.
            ++page;
            device.SelectFont(PrintFont::kTitle);
            device.DrawText(kTitleX, kTitleY, title);
            device.SelectFont(PrintFont::kBody);
            // Read after the body font is selected, since it is that font's spacing that counts,
            // not the title's.
            lineHeight = std::max(geometry.lineHeight, device.LineSpacing());
            y = geometry.firstLineY;
        }
        ++line;
        device.DrawText(0, y, PrintedRow(screen.Row(r)));
        y += lineHeight;
    }
    return std::nullopt;
}

std::optional<std::string> PrintScreen(const TextScreen& screen, PrintDevice& device,
                                       int linesPerPage) {
    if (!device.BeginDocument()) return Failure(device, "could not start the document");
    int page = 0;
    if (const std::optional<std::string> failed =
            LayScreenPages(screen, device, linesPerPage, page)) {
        // Failure asks for the device's reason after this call, so a device has to keep its reason
        // through Abort.
        device.Abort();
        return Failure(device, *failed);
    }
    if (!device.EndDocument()) return Failure(device, "could not take the document");
    return std::nullopt;
}

}  // namespace racelens::workstation
