// The name pickers: the horse, trainer and jockey names around a place in
// their index, to choose one from when a name is not found. The horse
// picker serves show horse; the trainer and jockey pickers the person views.
#pragma once

#include "core/horse_picker.h"
#include "core/picker_slots.h"
#include "views/view_context.h"

namespace racelens::workstation {

class TNoSuchHORSE;
class TNoSuchTRAINER;
class TNoSuchJockey;

class NamePickers : public HorseNamePicker {
  public:
    explicit NamePickers(const ViewContext& context);

    // The horse picker on the horse index around nearest.
    std::optional<std::string> ChooseHorse(int64_t nearest) override;

  private:
    RacingDatabase& database_;
    PickerSlots horseSlots_;
    TNoSuchHORSE* horsePicker_;
    [[maybe_unused]] TNoSuchTRAINER* trainerPicker_;
    [[maybe_unused]] TNoSuchJockey* jockeyPicker_;
};

}  // namespace racelens::workstation
