// Printing the screen: F1 chooses the printer in the printer dialog, F2 and
// a click on "PRINT" print what the last view drew, under the print title.
// One printer lasts for the run, so that F1's choice holds for every F2.
#pragma once

#include <functional>
#include <memory>

#include "views/view_context.h"

class QPrinter;

namespace racelens::workstation {

// Shows the printer dialog on printer; true when the user chose one.
using PrinterDialog = std::function<bool(QPrinter& printer, QWidget* owner)>;
bool ShowPrinterDialog(QPrinter& printer, QWidget* owner);

class Printing {
  public:
    Printing(const ViewContext& context, PrinterDialog dialog);
    ~Printing();
    Printing(const Printing&) = delete;
    Printing& operator=(const Printing&) = delete;

    QPrinter& printer() { return *printer_; }

    void SetUpPrinter();
    void PrintTheScreen();

  private:
    const TextScreen& screen_;
    Messages& messages_;
    QWidget* owner_;
    PrinterDialog dialog_;
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace racelens::workstation
