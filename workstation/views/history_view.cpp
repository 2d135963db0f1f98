#include "views/history_view.h"

#include "views/horse_history_form.h"

namespace racelens::workstation {

HistoryView::HistoryView(const ViewContext& context)
    : window_(new THorseHistoryForm(context.owner)) {}

}  // namespace racelens::workstation
