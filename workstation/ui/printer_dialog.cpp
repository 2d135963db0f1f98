#include "ui/printer_dialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include "ui/control_name.h"

namespace racelens::workstation {

bool ShowPrinterDialog(QPrinter& printer, QWidget* owner) {
#ifdef _WIN32
    // The Windows dialog shows only a printer of the system's: one that
    // printed to a PDF file before becomes such a printer again.
    if (printer.outputFormat() != QPrinter::NativeFormat)
        printer.setOutputFormat(QPrinter::NativeFormat);
#endif
    QPrintDialog dialog(&printer, owner);
    NameControl(dialog, "PrinterSetupDialog1");
    // Only the printer (or a file) is taken from the dialog.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    dialog.setWindowTitle("Printer Setup");
    // Choosing prints nothing yet: F2 does.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText("OK");
    if (dialog.exec() != QDialog::Accepted) return false;
#ifdef _WIN32
    // "Print to file" in the Windows dialog would write the driver's own
    // format to a port named FILE:; a file is a PDF here, as elsewhere.
    if (printer.outputFileName() == "FILE:") {
        const QString file =
            QFileDialog::getSaveFileName(owner, "Print to File", {}, "PDF files (*.pdf)");
        if (file.isEmpty()) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
    }
#endif
    return true;
}

}  // namespace racelens::workstation
