#include "views/horse_history_form.h"

namespace racelens::workstation {

THorseHistoryForm::THorseHistoryForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName("HorseHistoryForm");
    setWindowTitle("Horse History");
    resize(270, 664);
}

}  // namespace racelens::workstation
