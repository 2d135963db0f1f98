/*
 * Binds the note command to opening the current horse's note, and the window's closing to saving
 * it through note_.
 */
#include "views/horse_note_view.h"

#include "views/horse_note_form.h"

namespace racelens::workstation {

HorseNoteView::HorseNoteView(const ViewContext& context, const CurrentHorse& currentHorse,
                             HorseNotes& notes)
    : currentHorse_(currentHorse),
      note_(notes, context.messages),
      window_(new TNoteForm(context.owner)) {
    window_->onClose = [this](const std::string& text) { return note_.Close(text); };
    context.commands.Bind(Command::kHorseNote, [this] { return Open(); });
}

bool HorseNoteView::Open() {
    // Without a text no window opens, but the command still returns true. Edit returns only once
    // the window has closed.
    const std::optional<std::string> text = note_.Open(currentHorse_);
    if (text) window_->Edit(note_.caption(), *text);
    return true;
}

}  // namespace racelens::workstation
