#include "core/screen_print.h"

namespace racelens::workstation {

namespace {

std::string Failure(const PrintDevice& device, const std::string& what) {
    return "The screen was not printed: " + device.Name() + " " + what + ".";
}

}  // namespace

std::optional<std::string> LayScreenPages(const TextScreen& screen, PrintDevice& device,
                                          int linesPerPage, int& page) {
    const PageGeometry geometry = GeometryOf(device.PageHeight(), linesPerPage);
    const std::string title = screen.printTitle();

    int line = 0;
    int64_t y = 0;
    for (int r = kFirstPrintedRow; r <= kLastPrintedRow; ++r) {
        if (line == linesPerPage) line = 0;
        if (line == 0) {
            // The document's first page is begun with it.
            if (page > 0 && !device.NewPage())
                return "could not add page " + std::to_string(page + 1);
            ++page;
            device.SelectFont(PrintFont::kTitle);
            device.DrawText(kTitleX, kTitleY, title);
            device.SelectFont(PrintFont::kBody);
            y = geometry.firstLineY;
        }
        ++line;
        device.DrawText(0, y, PrintedRow(screen.Row(r)));
        y += geometry.lineHeight;
    }
    return std::nullopt;
}

std::optional<std::string> PrintScreen(const TextScreen& screen, PrintDevice& device,
                                       int linesPerPage) {
    if (!device.BeginDocument()) return Failure(device, "could not start the document");
    int page = 0;
    if (const std::optional<std::string> failed =
            LayScreenPages(screen, device, linesPerPage, page)) {
        device.Abort();
        return Failure(device, *failed);
    }
    if (!device.EndDocument()) return Failure(device, "could not take the document");
    return std::nullopt;
}

}  // namespace racelens::workstation
