#include "views/pdf_books_form.h"

namespace racelens::workstation {

TPDFbooks::TPDFbooks(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName("PDFbooks");
    setWindowTitle("Condition Book Resource Files");
    resize(600, 596);
}

}  // namespace racelens::workstation
