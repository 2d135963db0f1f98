// The horse history list: the last 30 horses shown, kept across runs in
// History.Lst, walked with Left and Right and chosen from their window.
// The list itself is shared with past performances, which record each horse
// they show.
#pragma once

#include "core/current_horse.h"
#include "core/history_list.h"
#include "core/history_store.h"
#include "ui/list_name_dialogs.h"
#include "ui/safe_list_files.h"
#include "views/view_context.h"

namespace racelens::workstation {

class HorseNotes;
class THorseHistoryForm;

class HistoryView {
  public:
    // The window marks the entries of horses with a note in notes.
    HistoryView(const ViewContext& context, const CurrentHorse& currentHorse, HistoryList& list,
                HorseNotes& notes);

    // Left and Right while the past performances show: the entry before or
    // after the walk's, handed to the lookup. True: the key ends there.
    bool WalkBack();
    bool WalkForward();

  private:
    // Enter in an empty name field.
    bool OpenWindow();
    void WindowShown();

    Glass& glass_;
    const CurrentHorse& currentHorse_;
    HistoryList& list_;
    SafeListFiles files_;
    HistoryStore store_;
    THorseHistoryForm* window_;
    InputBoxListNames dialogs_;
    bool shownOnce_ = false;
};

}  // namespace racelens::workstation
