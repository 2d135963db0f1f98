/*
 * Offers horse names around a place in the index: the slots are refilled, the window is shown over
 * them, and the slot left selected is turned into a name.
 */
#include "views/name_pickers.h"

#include "views/name_picker_forms.h"

namespace racelens::workstation {

NamePickers::NamePickers(const ViewContext& context)
    : database_(context.database),
      horseSlots_(MakeHorsePickerSlots()),
      horsePicker_(new TNoSuchHORSE(context.owner)),
      trainerPicker_(new TNoSuchTRAINER(context.owner)),
      jockeyPicker_(new TNoSuchJockey(context.owner)) {}

std::optional<std::string> NamePickers::ChooseHorse(int64_t nearest) {
    FillHorsePicker(horseSlots_, database_.horses, nearest);
    // A window closed without a choice ends here, before the selection is read.
    if (!horsePicker_->Choose(horseSlots_)) return std::nullopt;
    return PickedHorseName(horseSlots_.SelectedSlot());
}

}  // namespace racelens::workstation
