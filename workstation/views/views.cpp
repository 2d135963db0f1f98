#include "views/views.h"

#include "views/chart_browser_view.h"
#include "views/history_view.h"
#include "views/name_pickers.h"
#include "views/person_views.h"
#include "views/printing.h"
#include "views/resource_lists.h"

namespace racelens::workstation {

Views::Views(const ViewContext& context, const ViewServices& services)
    : pickers_(std::make_unique<NamePickers>(context)),
      personViews_(std::make_unique<PersonViews>(context, *pickers_)),
      history_(std::make_unique<HistoryView>(context)),
      resourceLists_(std::make_unique<ResourceLists>(context, services.desktop)),
      // No race chart view yet to hand the browser's races to.
      chartBrowser_(std::make_unique<ChartBrowserView>(context, raceList_, nullptr)),
      printing_(std::make_unique<Printing>(context, services.printerDialog)) {}

Views::~Views() = default;

}  // namespace racelens::workstation
