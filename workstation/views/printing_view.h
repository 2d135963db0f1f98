// Printing the screen: F1 chooses the printer in the printer dialog, F2 and
// a click on "PRINT" print what the last view drew, under the print title.
// One printer lasts for the run, so that F1's choice holds for every F2; it
// is made at the first F1 or F2, since making one costs start-up time.
#pragma once

#include <functional>
#include <memory>

#include "ui/printer_dialog.h"
#include "views/view_context.h"

class QPrinter;

namespace racelens::workstation {

class PrintingView {
  public:
    PrintingView(const ViewContext& context, PrinterDialog dialog);
    ~PrintingView();
    PrintingView(const PrintingView&) = delete;
    PrintingView& operator=(const PrintingView&) = delete;

    // The run's printer, made now if it was not yet.
    QPrinter& printer();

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
