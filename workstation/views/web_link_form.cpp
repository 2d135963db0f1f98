#include "views/web_link_form.h"

namespace racelens::workstation {

TWebLinkForm::TWebLinkForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName("WebLinkForm");
    setWindowTitle("WebLinkForm");
    resize(440, 151);
}

}  // namespace racelens::workstation
