// What printing the screen needs of a printer: a document of pages with
// text at positions in two fonts. The printer window layer implements it on
// the chosen printer; tests record it.
#pragma once

#include <cstdint>
#include <string>

namespace racelens::workstation {

enum class PrintFont {
    kTitle,  // "Courier New" 24 points bold
    kBody,   // "Courier New" 12 points bold
};

class PrintDevice {
  public:
    virtual ~PrintDevice() = default;

    // Who prints, for messages: «the printer "Office"», «the file /tmp/a.pdf».
    virtual std::string Name() const = 0;

    // False when the document cannot be started.
    virtual bool BeginDocument() = 0;
    // The printable height of a page in dots of a 600-dpi page.
    virtual int64_t PageHeight() const = 0;
    virtual void SelectFont(PrintFont font) = 0;
    // From one line of the selected font to the next, in dots of a 600-dpi
    // page, as the font itself spaces its lines.
    virtual int64_t LineSpacing() const = 0;
    // Text in code page 437 with its top left corner at x, y (600-dpi dots
    // from the printable area's top left corner).
    virtual void DrawText(int64_t x, int64_t y, const std::string& text) = 0;
    // False when the next page cannot be added.
    virtual bool NewPage() = 0;
    // Hands the document to the printer; false when that fails.
    virtual bool EndDocument() = 0;
    // Gives the document up after a failure.
    virtual void Abort() = 0;
    // The system's reason for the last failure, where it gave one.
    virtual std::string FailureReason() const { return {}; }
};

}  // namespace racelens::workstation
