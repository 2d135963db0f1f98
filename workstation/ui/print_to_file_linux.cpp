#include "ui/print_to_file.h"

namespace racelens::workstation {

// Qt's own dialog prints to a PDF file already.
void PrepareForPrinterDialog(QPrinter&) {}

bool TakePrintToFile(QPrinter&, QWidget*) {
    return true;
}

}  // namespace racelens::workstation
