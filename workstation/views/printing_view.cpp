/*
 * Prints the screen through one QPrinter that printer() makes on first use and then hands out
 * again. Both commands go through printer(), so a choice made in the dialog is the one the next
 * print uses, and a print without any earlier setup works with whatever the new QPrinter starts
 * with.
 */
#include "views/printing_view.h"

#include <QPrinter>

#include "core/screen_print.h"
#include "ui/qt_print_device.h"

namespace racelens::workstation {

PrintingView::PrintingView(const ViewContext& context, PrinterDialog dialog)
    : screen_(context.screen),
      messages_(context.messages),
      owner_(context.owner),
      dialog_(std::move(dialog)) {
    context.commands.Bind(Command::kPrinterSetup, [this] {
        SetUpPrinter();
        return true;
    });
    context.commands.Bind(Command::kPrint, [this] {
        PrintTheScreen();
        return true;
    });
}

// QPrinter is only declared in the header, so the destructor must stand where its full type is
// known.
PrintingView::~PrintingView() = default;

QPrinter& PrintingView::printer() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void PrintingView::SetUpPrinter() {
    if (dialog_(printer(), owner_)) return;
    const QtPrintDevice device(printer());
    if (device.HasPrinter())
        messages_.Message("No printer was chosen: the screen prints on " + device.Name() +
                          " as before.");
    else
        messages_.Message("No printer was chosen: the screen cannot be printed until one is.");
}

void PrintingView::PrintTheScreen() {
    QtPrintDevice device(printer());
    // A printer with nowhere to print would stay stuck as if printing, and
    // refuse every later choice of the dialog.
    if (!device.HasPrinter()) {
        messages_.Error("The screen was not printed: there is no printer. Choose one with F1.");
        return;
    }
    // An empty result means the screen was printed, and nothing is said.
    if (const std::optional<std::string> failure = PrintScreen(screen_, device))
        messages_.Error(*failure);
}

}  // namespace racelens::workstation
