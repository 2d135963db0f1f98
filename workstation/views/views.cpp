#include "views/views.h"

#include "core/history_list.h"
#include "core/horse_notes.h"
#include "core/race_list.h"
#include "views/chart_browser_view.h"
#include "views/field_print_view.h"
#include "views/figure_graph_view.h"
#include "views/history_view.h"
#include "views/horse_note_view.h"
#include "views/name_picker_view.h"
#include "views/past_performance_view.h"
#include "views/person_view.h"
#include "views/printing_view.h"
#include "views/race_chart_view.h"
#include "views/resource_lists_view.h"
#include "views/screen_guide_view.h"

namespace racelens::workstation {

struct Views::Built {
    Built(const ViewContext& c, const ViewServices& s, CurrentHorse startHorse)
        : context(c), services(s), currentHorse(std::move(startHorse)) {
        BindLeftAndRight();
    }

    // Left and Right: the history walk in horse-history mode (while the past
    // performances show), the races of the card while a race chart does.
    void BindLeftAndRight() {
        context.commands.Bind(Command::kLeft, [this] {
            if (raceList.horseHistoryMode) return history.WalkBack();
            raceChart.PreviousRaceOfCard();
            return true;
        });
        context.commands.Bind(Command::kRight, [this] {
            if (raceList.horseHistoryMode) return history.WalkForward();
            raceChart.NextRaceOfCard();
            return true;
        });
    }

    const ViewContext context;
    const ViewServices services;

    // The shared state, made before any view.
    CurrentHorse currentHorse;
    RaceList raceList;
    HistoryList historyList;
    // The notes on horses: the note view writes them, the history window
    // and the horse picker mark the names they hold.
    HorseNotes notes{context.folders.resources};

    // The views, built in this order (and ended in the reverse one): each may
    // be handed the shared state and the views above it.
    NamePickerView pickers{context, notes};
    PersonView persons{context, currentHorse, pickers};
    HistoryView history{context, currentHorse, historyList, notes};
    PastPerformanceView pastPerformances{context, currentHorse, raceList, historyList, pickers};
    ResourceListsView resourceLists{context, services.shell};
    RaceChartView raceChart{context, raceList};
    PrintingView printing{context, services.printerDialog};
    FieldPrintView fieldPrint{context, printing};
    ChartBrowserView chartBrowser{
        context, [this](ChartKey key, int32_t record) { raceChart.ShowChosenRace(key, record); },
        fieldPrint};
    FigureGraphView figureGraph{context, raceList, raceChart};
    ScreenGuideView screenGuide{context};
    HorseNoteView horseNote{context, currentHorse, notes};
};

Views::Views(const ViewContext& context, const ViewServices& services, CurrentHorse startHorse)
    : built_(std::make_unique<Built>(context, services, std::move(startHorse))) {}

Views::~Views() = default;

}  // namespace racelens::workstation
