// The note on a horse: F6 opens the note on the current horse in its
// window, and closing the window saves it into Notes.sqlite in the
// resources folder. The notes are the program's one HorseNotes, which the
// history window and the horse picker read for their marks.
#pragma once

#include "core/current_horse.h"
#include "core/horse_note.h"
#include "views/view_context.h"

namespace racelens::workstation {

class HorseNotes;
class TNoteForm;

class HorseNoteView {
  public:
    HorseNoteView(const ViewContext& context, const CurrentHorse& currentHorse, HorseNotes& notes);

    TNoteForm& window() { return *window_; }

  private:
    bool Open();

    const CurrentHorse& currentHorse_;
    HorseNote note_;
    TNoteForm* window_;
};

}  // namespace racelens::workstation
