// Printing on a QPrinter: the printer the printer setup chose, or a PDF
// file when the dialog printed to a file. Positions come in dots of a
// 600-dpi page and are scaled to the printer's resolution here.
#pragma once

#include <QPainter>

#include "core/print_device.h"

class QPrinter;

namespace racelens::workstation {

class QtPrintDevice : public PrintDevice {
  public:
    explicit QtPrintDevice(QPrinter& printer) : printer_(printer) {}

    // Whether there is anything to print on: a printer by name, or a file.
    bool HasPrinter() const;
    // Whether it prints into a PDF file rather than on a printer.
    bool PrintsToFile() const;

    std::string Name() const override;
    bool BeginDocument() override;
    int64_t PageHeight() const override;
    void SelectFont(PrintFont font) override;
    int64_t LineSpacing() const override;
    void DrawText(int64_t x, int64_t y, const std::string& text) override;
    bool NewPage() override;
    bool EndDocument() override;
    void Abort() override;

  private:
    int64_t Dots(int64_t pageDots) const;

    QPrinter& printer_;
    QPainter painter_;
};

}  // namespace racelens::workstation
