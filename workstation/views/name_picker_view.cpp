/*
 * Opens the picker for a horse, trainer or jockey and returns the choice; horse rows are filled
 * here, person rows come with the caller's PersonPicker.
 */
#include "views/name_picker_view.h"

#include "core/horse_notes.h"
#include "views/horse_picker_form.h"
#include "views/person_picker_form.h"

namespace racelens::workstation {

NamePickerView::NamePickerView(const ViewContext& context, HorseNotes& notes)
    : database_(context.database),
      horseSlots_(MakeHorsePickerSlots()),
      horsePicker_(new TNoSuchHORSE(context.owner)),
      trainerPicker_(new TNoSuchTRAINER(context.owner)),
      jockeyPicker_(new TNoSuchJockey(context.owner)) {
    // Holds notes by reference, so they must outlive the picker; the names are asked for at each
    // call, so a new note is marked without further work.
    horsePicker_->markRow = [&notes](const std::string& row) {
        return NoteMarked(row, notes.NamesWithNotes());
    };
}

bool NamePickerView::ChoosePerson(PersonKind kind, PersonPicker& picker) {
    // Any kind but kTrainer goes to the jockey picker.
    if (kind == PersonKind::kTrainer) return trainerPicker_->Choose(picker);
    return jockeyPicker_->Choose(picker);
}

std::optional<std::string> NamePickerView::ChooseHorse(int64_t nearest) {
    // Refilled at each call, so no rows or selection of an earlier opening are relied on.
    FillHorsePicker(horseSlots_, database_.horses, nearest);
    if (!horsePicker_->Choose(horseSlots_)) return std::nullopt;
    return PickedHorseName(horseSlots_.SelectedSlot());
}

}  // namespace racelens::workstation
