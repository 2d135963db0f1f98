/*
 * Ties the history list to its file, its window and the keys that walk it. The list is loaded when
 * the main window is shown and saved when it closes; in between, the history window works on the
 * same list, and OpenWindow looks up whatever is on top afterwards.
 */
#include "views/history_view.h"

#include "core/horse_notes.h"
#include "views/horse_history_form.h"

namespace racelens::workstation {

// The store uses files_ and the dialogs use window_, so the header has to declare those first. The
// window's marking keeps a reference to notes, which must outlive it.
HistoryView::HistoryView(const ViewContext& context, const CurrentHorse& currentHorse,
                         HistoryList& list, HorseNotes& notes)
    : glass_(context.glass),
      currentHorse_(currentHorse),
      list_(list),
      store_(list, files_, context.messages, context.folders),
      window_(new THorseHistoryForm(context.owner, list)),
      dialogs_(window_) {
    window_->onSave = [this] { store_.SaveNamedList(dialogs_); };
    window_->onLoad = [this] { store_.LoadNamedList(dialogs_); };
    window_->onClear = [this] { store_.ClearList(); };
    window_->markEntry = [&notes](const std::string& entry) {
        return NoteMarked(entry, notes.NamesWithNotes());
    };

    context.commands.OnWindowShown([this] { WindowShown(); });
    context.commands.OnClose([this] { return store_.SaveAtClose(); });
    context.commands.Bind(Command::kHistoryWindow, [this] { return OpenWindow(); });
}

void HistoryView::WindowShown() {
    store_.Load();
    window_->ShowEntries();
    shownOnce_ = false;
}

bool HistoryView::OpenWindow() {
    // False leaves the key to the ordinary lookup of the name field.
    if (currentHorse_.NameHandedOver() || HistoryList::IsEmptyEntry(list_.Entry(0))) return false;
    list_.Select(0);
    window_->ShowEntries();
    if (!shownOnce_) {
        // The first opening after the main window was shown.
        window_->show();
        window_->hide();
        shownOnce_ = true;
    }
    // Blocks until the window closes. Picking, CLEAR and LOAD can change the list meanwhile, so
    // the top entry is read only afterwards.
    window_->exec();
    // However the window closed, the horse on top is shown; a list that
    // CLEAR or LOAD left without one has nothing to show.
    const std::string& top = list_.Entry(0);
    if (!HistoryList::IsEmptyEntry(top)) glass_.LookUpName(top);
    return true;
}

bool HistoryView::WalkBack() {
    glass_.LookUpName(list_.WalkBack());
    return true;
}

bool HistoryView::WalkForward() {
    glass_.LookUpName(list_.WalkForward());
    return true;
}

}  // namespace racelens::workstation
