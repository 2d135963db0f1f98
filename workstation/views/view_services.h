// What the views reach beyond the program through: the desktop, which opens
// documents and web pages, and the printer dialog. The program hands them
// the real ones; tests hand stand-ins, so that nothing of the user's desktop
// or printers is touched.
#pragma once

#include "core/desktop.h"
#include "views/printing.h"

namespace racelens::workstation {

struct ViewServices {
    Desktop& desktop;
    PrinterDialog printerDialog;
};

}  // namespace racelens::workstation
