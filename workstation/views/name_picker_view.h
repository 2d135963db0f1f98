// The name pickers: the horse, trainer and jockey names around a place in
// their index, to choose one from when a name is not found. The horse
// picker serves show horse; the trainer and jockey pickers the person views.
#pragma once

#include "core/combo_lines.h"
#include "core/horse_picker.h"
#include "core/picker_slots.h"
#include "views/view_context.h"

namespace racelens::workstation {

class HorseNotes;
class PersonPicker;
class TNoSuchHORSE;
class TNoSuchTRAINER;
class TNoSuchJockey;

class NamePickerView : public HorseNamePicker {
  public:
    // The horse picker marks the names of horses with a note in notes.
    NamePickerView(const ViewContext& context, HorseNotes& notes);

    // The horse picker on the horse index around nearest.
    std::optional<std::string> ChooseHorse(int64_t nearest) override;
    // The trainer or jockey picker over picker's table, opened by the caller.
    // True when it closed with OK on a person's row.
    bool ChoosePerson(PersonKind kind, PersonPicker& picker);

  private:
    RacingDatabase& database_;
    PickerSlots horseSlots_;
    TNoSuchHORSE* horsePicker_;
    TNoSuchTRAINER* trainerPicker_;
    TNoSuchJockey* jockeyPicker_;
};

}  // namespace racelens::workstation
