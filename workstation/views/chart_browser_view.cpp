#include "views/chart_browser_view.h"

#include "core/chart_browser_rows.h"
#include "core/racing_database.h"
#include "views/chart_browser_form.h"
#include "views/field_print_view.h"

namespace racelens::workstation {

ChartBrowserView::ChartBrowserView(const ViewContext& context, ShowChosenRace showChosenRace,
                                   FieldPrintView& fieldPrint)
    : database_(context.database),
      messages_(context.messages),
      showChosenRace_(std::move(showChosenRace)),
      fieldPrint_(fieldPrint),
      window_(new TChartBrowser(context.owner)) {
    window_->SetTrackRows(FirstTrackRows());
    window_->onShowing = [this] { ReadDates(); };
    window_->onDateChosen = [this](int row) { ShowTracks(row); };
    window_->onTrackChosen = [this](int row) { ShowRaces(row); };
    window_->onRaceTaken = [this](int row) { TakeRace(row); };
    window_->onPrintField = [this](int row) { PrintField(row); };
    context.commands.Bind(Command::kChartBrowser, [this] {
        window_->exec();
        return true;
    });
}

void ChartBrowserView::ReadDates() {
    // Every date of the map, not only those of the start-up table: read at
    // the first showing rather than at start-up, and once, as the map does
    // not change while the program runs. The tracks keep the last chosen
    // date's across showings.
    if (datesRead_) return;
    datesRead_ = true;
    try {
        dates_ = ReadRaceDates(database_.charts);
    } catch (const IoError& e) {
        messages_.Error(RunningFailureText(e, "The race dates cannot be read."));
    }
    window_->SetDateRows(DateRows(dates_));
}

void ChartBrowserView::ShowTracks(int dateRow) {
    if (dateRow < 0 || static_cast<size_t>(dateRow) >= dates_.size()) return;
    dateRow_ = dateRow;
    const RaceDate& date = dates_[static_cast<size_t>(dateRow)];
    tracks_ = TracksOfDate(date);
    races_.clear();
    window_->SetRaceRows({});
    window_->SetTrackRows(TrackRows(date));
}

void ChartBrowserView::ShowRaces(int trackRow) {
    races_.clear();
    // The rows past the date's tracks (hyphens, or the numbers shown before
    // any date is chosen) have no races.
    if (dateRow_ >= 0 && trackRow >= 0 && static_cast<size_t>(trackRow) < tracks_.size()) {
        try {
            races_ = ReadCardRaces(database_, dates_[static_cast<size_t>(dateRow_)].day,
                                   tracks_[static_cast<size_t>(trackRow)]);
        } catch (const IoError& e) {
            messages_.Error(RunningFailureText(e, "The races of this track cannot be read."));
        }
    }
    std::vector<std::string> rows;
    for (const CardRace& race : races_)
        rows.push_back(race.row);
    window_->SetRaceRows(rows);
}

void ChartBrowserView::TakeRace(int raceRow) {
    if (raceRow < 0 || static_cast<size_t>(raceRow) >= races_.size()) return;
    const CardRace& race = races_[static_cast<size_t>(raceRow)];
    // The row tells a failed read in a few words; taking it tells the rest.
    if (race.failure) {
        messages_.Error(RunningFailureText(
            *race.failure, "The chart of this race cannot be shown: its records cannot be read."));
        return;
    }
    if (!race.hasChart || !showChosenRace_) return;
    window_->accept();
    showChosenRace_(race.key, race.record);
}

void ChartBrowserView::PrintField(int raceRow) {
    if (raceRow < 0 || static_cast<size_t>(raceRow) >= races_.size()) {
        messages_.Message("Choose a race in the list on the right first: its field is printed.");
        return;
    }
    const CardRace& race = races_[static_cast<size_t>(raceRow)];
    if (!race.hasChart) {
        const char* const notPrinted =
            "The field of this race cannot be printed: its records cannot be read.";
        messages_.Error(race.failure ? RunningFailureText(*race.failure, notPrinted) : notPrinted);
        return;
    }
    fieldPrint_.PrintField({race.key, race.record}, window_);
}

}  // namespace racelens::workstation
