// The condition-book list: the PDF files of the resources folder, to open
// one. The list comes with the resource lists.
#pragma once

#include <QDialog>

namespace racelens::workstation {

class TPDFbooks : public QDialog {
  public:
    explicit TPDFbooks(QWidget* owner);
};

}  // namespace racelens::workstation
