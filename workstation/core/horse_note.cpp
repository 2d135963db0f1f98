/*
 * Open reads a horse's note and remembers the horse, its name and the text; Close saves through
 * HorseNotes when the window's text differs from that. Close therefore works on the horse of the
 * last successful Open. A failed save is remembered by its text, which decides what the next Close
 * does.
 */
#include "core/horse_note.h"

#include "core/current_horse.h"
#include "core/horse_notes.h"
#include "core/messages.h"

namespace racelens::workstation {

std::optional<std::string> HorseNote::Open(const CurrentHorse& horse) {
    if (horse.horseNumber == 0 || horse.name.empty()) return std::nullopt;
    const HorseNotes::Read read = notes_.NoteOf(horse.horseNumber);
    if (!read.failure.empty()) {
        messages_.Error("The notes in \"" + notes_.path() + "\" cannot be read: " + read.failure +
                        ".");
        return std::nullopt;
    }
    horse_ = horse.horseNumber;
    name_ = horse.name;
    caption_ = "Note on " + horse.name;
    saved_ = read.note;
    hasFailed_ = false;
    return read.note;
}

bool HorseNote::Close(const std::string& text) {
    // Nothing changed: nothing to write, and no database made for it.
    if (text == saved_) return true;
    const std::string failure = notes_.Save(horse_, name_, text);
    if (failure.empty()) {
        saved_ = text;
        hasFailed_ = false;
        return true;
    }
    // Save has just been tried again, so the question comes after a second failure in a row with
    // this text; the answer becomes the result.
    if (hasFailed_ && failed_ == text)
        return messages_.Ask(NoteNotSavedText(name_, notes_.path(), failure) +
                             " Close it without saving?");
    messages_.Error(NoteNotSavedText(name_, notes_.path(), failure));
    hasFailed_ = true;
    failed_ = text;
    return false;
}

}  // namespace racelens::workstation
