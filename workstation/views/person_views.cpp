#include "views/person_views.h"

#include "views/combo_browser_form.h"

namespace racelens::workstation {

PersonViews::PersonViews(const ViewContext& context, NamePickers& pickers)
    : pickers_(pickers), browser_(new TNoSuchCOMBO(context.owner)) {}

}  // namespace racelens::workstation
