// The web-link list: the data service's and two racing sites' pages. The
// list comes with the resource lists.
#pragma once

#include <QDialog>

namespace racelens::workstation {

class TWebLinkForm : public QDialog {
  public:
    explicit TWebLinkForm(QWidget* owner);
};

}  // namespace racelens::workstation
