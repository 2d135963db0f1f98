#include "ui/printer_dialog.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include "ui/control_name.h"
#include "ui/print_to_file.h"

namespace racelens::workstation {

bool ShowPrinterDialog(QPrinter& printer, QWidget* owner) {
    PrepareForPrinterDialog(printer);
    QPrintDialog dialog(&printer, owner);
    NameControl(dialog, "PrinterSetupDialog1");
    // Only the printer (or a file) is taken from the dialog.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    dialog.setWindowTitle("Printer Setup");
    // Choosing prints nothing yet: F2 does.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText("OK");
    return dialog.exec() == QDialog::Accepted && TakePrintToFile(printer, owner);
}

}  // namespace racelens::workstation
