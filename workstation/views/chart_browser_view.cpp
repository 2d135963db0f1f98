#include "views/chart_browser_view.h"

#include "views/chart_browser_form.h"

namespace racelens::workstation {

ChartBrowserView::ChartBrowserView(const ViewContext& context)
    : window_(new TChartBrowser(context.owner)) {}

}  // namespace racelens::workstation
