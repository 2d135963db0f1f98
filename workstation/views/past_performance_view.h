// Past performances: the lookup of the name typed into the name entry
// field, or handed over by another view, drawn as the horse's page, which
// this view appends to GLASS.
#pragma once

#include "core/current_horse.h"
#include "core/history_list.h"
#include "core/horse_picker.h"
#include "core/past_performances.h"
#include "core/race_list.h"
#include "views/view_context.h"

namespace racelens::workstation {

class PastPerformanceView {
  public:
    PastPerformanceView(const ViewContext& context, CurrentHorse& currentHorse, RaceList& races,
                        HistoryList& history, HorseNamePicker& picker);

  private:
    Glass& glass_;
    PastPerformances pastPerformances_;
};

}  // namespace racelens::workstation
