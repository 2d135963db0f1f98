// Show horse: the lookup of a typed (or handed-over) name. It finds the
// horse, or lets the user choose among the nearest names, draws its past
// performances, fills the race list, and records the horse in the history
// list. The page is drawn aside and takes the screen's place, with every
// other change, only once it is complete: a read that fails half-way leaves
// the screen and the state as they were.
#pragma once

#include "core/commands.h"
#include "core/current_horse.h"
#include "core/history_list.h"
#include "core/horse_picker.h"
#include "core/race_list.h"
#include "core/racing_database.h"
#include "core/text_screen.h"

namespace racelens::workstation {

struct PastPerformanceContext {
    RacingDatabase& database;
    TextScreen& screen;
    RaceList& races;
    CurrentHorse& currentHorse;
    HistoryList& history;
    HorseNamePicker& picker;
};

class PastPerformances {
  public:
    explicit PastPerformances(const PastPerformanceContext& context);

    void ShowHorse(const LookUpRequest& request);

  private:
    PastPerformanceContext context_;
};

}  // namespace racelens::workstation
