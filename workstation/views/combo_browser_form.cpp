#include "views/combo_browser_form.h"

namespace racelens::workstation {

TNoSuchCOMBO::TNoSuchCOMBO(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint) {
    setObjectName("NoSuchCOMBO");
    resize(808, 751);
}

}  // namespace racelens::workstation
