#include "ui/print_to_file.h"

#include <QFileDialog>
#include <QPrinter>

namespace racelens::workstation {

// The Windows dialog shows only a printer of the system's: one that printed
// to a PDF file before becomes such a printer again.
void PrepareForPrinterDialog(QPrinter& printer) {
    if (printer.outputFormat() != QPrinter::NativeFormat)
        printer.setOutputFormat(QPrinter::NativeFormat);
}

bool TakePrintToFile(QPrinter& printer, QWidget* owner) {
    if (printer.outputFileName() != "FILE:") return true;
    const QString file =
        QFileDialog::getSaveFileName(owner, "Print to File", {}, "PDF files (*.pdf)");
    if (file.isEmpty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    return true;
}

}  // namespace racelens::workstation
