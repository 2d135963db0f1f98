// What the views reach beyond the program through: the printer dialog. The
// program hands them the real one; tests hand stand-ins, so that nothing of
// the user's printers is touched.
#pragma once

#include "views/printing.h"

namespace racelens::workstation {

struct ViewServices {
    PrinterDialog printerDialog;
};

}  // namespace racelens::workstation
