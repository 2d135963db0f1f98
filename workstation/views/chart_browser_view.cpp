#include "views/chart_browser_view.h"

#include "core/chart_browser_rows.h"
#include "views/chart_browser_form.h"

namespace racelens::workstation {

ChartBrowserView::ChartBrowserView(const ViewContext& context)
    : raceDates_(context.database.dates.raceDates), window_(new TChartBrowser(context.owner)) {
    // The dates are filled once: the table does not change while the
    // program runs. The tracks keep the last chosen date's across showings.
    window_->SetDateRows(DateRows(raceDates_));
    window_->SetTrackRows(FirstTrackRows());
    window_->onDateChosen = [this](int row) { ShowTracks(row); };
    context.commands.Bind(Command::kChartBrowser, [this] {
        window_->exec();
        return true;
    });
}

void ChartBrowserView::ShowTracks(int dateRow) {
    window_->SetTrackRows(TrackRows(raceDates_, static_cast<size_t>(dateRow) + 1));
}

}  // namespace racelens::workstation
