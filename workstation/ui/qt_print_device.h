// Printing on a QPrinter: the printer the printer setup chose, or a PDF
// file when the dialog printed to a file. Positions come in dots of a
// 600-dpi page and are scaled to the printer's resolution here. A PDF is
// printed into a temporary file beside the chosen one, which takes its
// place only once it is complete and on the disk: a full disk leaves the
// old file (or none) and a message, and a device or a link in the chosen
// file's place is never printed on.
#pragma once

#include <memory>

#include <QPainter>
#include <QString>

#include "core/print_device.h"
#include "ui/replacing_file.h"

class QPrinter;

namespace racelens::workstation {

class QtPrintDevice : public PrintDevice {
  public:
    explicit QtPrintDevice(QPrinter& printer);
    ~QtPrintDevice() override;

    // Whether there is anything to print on: a printer by name, or a file.
    bool HasPrinter() const;

    std::string Name() const override;
    bool BeginDocument() override;
    int64_t PageHeight() const override;
    void SelectFont(PrintFont font) override;
    int64_t LineSpacing() const override;
    void DrawText(int64_t x, int64_t y, const std::string& text) override;
    bool NewPage() override;
    bool EndDocument() override;
    void Abort() override;
    std::string FailureReason() const override { return reason_; }

  private:
    int64_t Dots(int64_t pageDots) const;

    void UseChosenFile();

    QPrinter& printer_;
    QPainter painter_;
    // While a PDF is printed: the file the user chose, and its replacement.
    QString chosen_;
    std::unique_ptr<ReplacingFile> file_;
    std::string reason_;
};

}  // namespace racelens::workstation
