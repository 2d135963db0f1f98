// What the views reach beyond the program through: the shell, which opens
// documents and web pages, and the printer dialog. The program hands them
// the real ones; tests hand stand-ins, so that nothing of the user's desktop
// or printers is touched.
#pragma once

#include "core/shell.h"
#include "ui/printer_dialog.h"

namespace racelens::workstation {

struct ViewServices {
    Shell& shell;
    PrinterDialog printerDialog;
};

}  // namespace racelens::workstation
