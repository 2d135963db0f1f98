// Where the horse history list is kept: History.Lst in the resources folder,
// read when the main window is shown and written when it closes, and the
// named lists that the history window's SAVE and LOAD write and read beside
// it. A list that cannot be read is never overwritten, and a save that
// fails loses nothing: the old file stays whole and the user decides.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/folders.h"
#include "core/history_list.h"
#include "core/list_files.h"
#include "core/messages.h"

namespace racelens::workstation {

inline constexpr char kHistoryFileName[] = "History.Lst";
inline constexpr char kListFileSuffix[] = ".Lst";
inline constexpr size_t kListNameCapacity = 24;

// What SAVE and LOAD ask the user.
class ListNameDialogs {
  public:
    virtual ~ListNameDialogs() = default;
    // The name to save the list under; nothing when cancelled.
    virtual std::optional<std::string> AskListName() = 0;
    // One of the saved lists' names; nothing when cancelled.
    virtual std::optional<std::string> ChooseList(const std::vector<std::string>& names) = 0;
};

// Why name cannot name a saved list, or nothing when it can: letters,
// digits, spaces, "-" and "_", at most 24 characters, not "History" and not
// a name the system keeps for a device.
std::optional<std::string> ListNameProblem(const std::string& name);

class HistoryStore {
  public:
    HistoryStore(HistoryList& list, ListFiles& files, Messages& messages, const Folders& folders);

    std::string historyPath() const;
    std::string ListPath(const std::string& name) const;

    // Reads History.Lst into the list; a missing file leaves it as it is.
    // A file that cannot be read is reported and left alone at close.
    void Load();
    // Writes the list to History.Lst. False when it could not be written and
    // the user chose to keep the program open.
    bool SaveAtClose();

    // The history window's buttons. Each tells the user what went wrong;
    // LOAD and CLEAR give true when the list changed.
    void SaveNamedList(ListNameDialogs& dialogs);
    bool LoadNamedList(ListNameDialogs& dialogs);
    bool ClearList();

    // The names of the saved lists in the resources folder, sorted.
    std::vector<std::string> SavedListNames();

  private:
    HistoryList& list_;
    ListFiles& files_;
    Messages& messages_;
    const Folders& folders_;
    bool unreadable_ = false;
};

}  // namespace racelens::workstation
