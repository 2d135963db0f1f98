#include "views/chart_browser_form.h"

namespace racelens::workstation {

TChartBrowser::TChartBrowser(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName("ChartBrowser");
    setWindowTitle("ChartBrowser");
    resize(1088, 640);
}

}  // namespace racelens::workstation
