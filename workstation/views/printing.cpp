/*
 * Prints the screen through one QPrinter made with the object and kept for its lifetime. The setup
 * command passes that printer to the dialog, which changes it in place, and the print command
 * wraps it in a PrinterDevice for PrintScreen. Failures and cancelled dialogs end as messages to
 * the user.
 */
#include "views/printing.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include "core/screen_print.h"
#include "ui/control_name.h"
#include "views/printer_device.h"

namespace racelens::workstation {

bool ShowPrinterDialog(QPrinter& printer, QWidget* owner) {
    QPrintDialog dialog(&printer, owner);
    NameControl(dialog, "PrinterSetupDialog1");
    // Only the printer (or a file) is taken from the dialog.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    dialog.setWindowTitle("Printer Setup");
    // Choosing prints nothing yet: F2 does.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText("OK");
    return dialog.exec() == QDialog::Accepted;
}

Printing::Printing(const ViewContext& context, PrinterDialog dialog)
    : screen_(context.screen),
      messages_(context.messages),
      owner_(context.owner),
      dialog_(std::move(dialog)),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    context.commands.Bind(Command::kPrinterSetup, [this] {
        SetUpPrinter();
        return true;
    });
    context.commands.Bind(Command::kPrint, [this] {
        PrintTheScreen();
        return true;
    });
}

// Defined here, where QPrinter is a complete type: the header only declares it, and unique_ptr
// cannot delete an incomplete type.
Printing::~Printing() = default;

void Printing::SetUpPrinter() {
    // An accepted dialog needs no message, because the choice is already in *printer_.
    if (dialog_(*printer_, owner_)) return;
    // Cancelling leaves the earlier printer in use, so the message depends on whether there is
    // one.
    const PrinterDevice device(*printer_);
    if (device.HasPrinter())
        messages_.Message("No printer was chosen: the screen prints on " + device.Name() +
                          " as before.");
    else
        messages_.Message("No printer was chosen: the screen cannot be printed until one is.");
}

void Printing::PrintTheScreen() {
    PrinterDevice device(*printer_);
    // A printer with nowhere to print would stay stuck as if printing, and
    // refuse every later choice of the dialog.
    if (!device.HasPrinter()) {
        messages_.Error("The screen was not printed: there is no printer. Choose one with F1.");
        return;
    }
    // PrintScreen returns a text only when it fails; success is silent.
    if (const std::optional<std::string> failure = PrintScreen(screen_, device))
        messages_.Error(*failure);
}

}  // namespace racelens::workstation
