// A print to a file is a PDF file on every system. Qt's own printer dialog
// chooses one; the Windows dialog would have the printer's driver write its
// own format to a port named FILE:, so there a PDF file is asked for after it.
#pragma once

class QPrinter;
class QWidget;

namespace racelens::workstation {

// Before the printer dialog: the printer as the system's dialog takes it.
void PrepareForPrinterDialog(QPrinter& printer);

// After the dialog was accepted: a print to a file made a PDF file's; false
// when the user chose no file.
bool TakePrintToFile(QPrinter& printer, QWidget* owner);

}  // namespace racelens::workstation
