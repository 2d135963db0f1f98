// The printer dialog of F1: it chooses the printer (or, printing to a file,
// a PDF file) on a QPrinter. The program hands the views the real one; tests
// hand a stand-in, so that no printer of the machine's is touched.
#pragma once

#include <functional>

class QPrinter;
class QWidget;

namespace racelens::workstation {

// Shows the printer dialog on printer; true when the user chose one.
using PrinterDialog = std::function<bool(QPrinter& printer, QWidget* owner)>;
bool ShowPrinterDialog(QPrinter& printer, QWidget* owner);

}  // namespace racelens::workstation
