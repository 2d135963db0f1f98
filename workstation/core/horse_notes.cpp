/*
 * Keeps the notes through one SQLite connection that is opened on first need and then reused.
 * Reads, saves and the list of names go through Open, which checks the file before the table is
 * used and closes the connection again when a check fails. Failures travel as text, with an empty
 * string for success. The set of names is cached until this object's next successful save. The
 * free functions at the end build the message for a failed save and mark rows of names.
 */
#include "core/horse_notes.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>
#include <utility>

#include "core/folders.h"

namespace racelens::workstation {

namespace {

// Waits this long for a second writer to finish its save.
constexpr int kBusyMilliseconds = 3000;

const char kSchema[] =
    "CREATE TABLE IF NOT EXISTS notes ("
    "horse INTEGER PRIMARY KEY, name TEXT NOT NULL, note TEXT NOT NULL)";

// A statement, finalized however the caller leaves.
class Statement {
  public:
    // A failed prepare leaves the statement null, which sqlite3_finalize accepts, so the
    // destructor needs no check.
    Statement(sqlite3* db, const char* sql) : db_(db) {
        status_ = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr);
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return status_ == SQLITE_OK; }
    sqlite3_stmt* get() { return statement_; }
    // SQLITE_ROW, SQLITE_DONE or a failure.
    int Step() { return status_ = sqlite3_step(statement_); }
    // The text is fetched before its byte count, the order SQLite asks for, since fetching may
    // convert the value and change its length. A NULL column gives an empty string.
    std::string Text(int column) {
        const unsigned char* text = sqlite3_column_text(statement_, column);
        return text != nullptr ? std::string(reinterpret_cast<const char*>(text),
                                             static_cast<size_t>(sqlite3_column_bytes(statement_, column)))
                               : std::string();
    }

  private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
    int status_ = SQLITE_OK;
};

// SQLite leaves the handle null when it cannot allocate one, hence the fixed text for that case.
std::string Reason(sqlite3* db) {
    return db != nullptr ? sqlite3_errmsg(db) : "out of memory";
}

// "" when the database's pages are whole; a damaged one is left as it is.
std::string CheckWhole(sqlite3* db) {
    // A whole database answers with the single row "ok"; otherwise the rows describe problems, and
    // the first of them goes into the reason.
    Statement check(db, "PRAGMA quick_check");
    if (!check.ok()) return Reason(db);
    const int status = check.Step();
    if (status != SQLITE_ROW) return Reason(db);
    const std::string verdict = check.Text(0);
    return verdict == "ok" ? "" : "the database is damaged (" + verdict + ")";
}

}  // namespace

HorseNotes::HorseNotes(std::string folder)
    : folder_(std::move(folder)), path_(folder_ + kFolderSeparator + kNotesFileName) {}

HorseNotes::~HorseNotes() {
    Close();
}

void HorseNotes::Close() {
    // Clearing db_ lets the destructor run after an earlier Close and makes the next Open connect
    // afresh.
    if (db_ != nullptr) sqlite3_close(std::exchange(db_, nullptr));
}

// Besides "" and a reason, this gives "missing" when there is no file and create is false; NoteOf
// compares with that exact word.
std::string HorseNotes::Open(bool create) {
    if (db_ != nullptr) return "";
    std::error_code error;
    if (!create && !std::filesystem::exists(path_, error)) return "missing";
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails; the reason is read from it
        // before Close releases it.
        const std::string reason = Reason(db_);
        Close();
        return reason;
    }
    sqlite3_busy_timeout(db_, kBusyMilliseconds);
    // The first statements read the file: a file that is not a database
    // fails here, before anything could be written to it.
    char* message = nullptr;
    const int status = sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, &message);
    std::string reason = status == SQLITE_OK ? "" : message != nullptr ? message : Reason(db_);
    sqlite3_free(message);
    if (reason.empty()) reason = CheckWhole(db_);
    // This runs for reads too, so an existing database without the table gets an empty one and the
    // later SELECT can be prepared.
    if (reason.empty() && sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK)
        reason = Reason(db_);
    if (!reason.empty()) Close();
    return reason;
}

HorseNotes::Read HorseNotes::NoteOf(uint32_t horse) {
    const std::string opened = Open(false);
    if (opened == "missing") return {};
    if (!opened.empty()) return {"", opened};
    Statement select(db_, "SELECT note FROM notes WHERE horse = ?");
    if (!select.ok()) return {"", Reason(db_)};
    sqlite3_bind_int64(select.get(), 1, horse);
    const int status = select.Step();
    // A row is the note; SQLITE_DONE without a row means the horse has none, which is no failure.
    if (status == SQLITE_ROW) return {select.Text(0), ""};
    if (status == SQLITE_DONE) return {};
    return {"", Reason(db_)};
}

std::string HorseNotes::Save(uint32_t horse, const std::string& name, const std::string& text) {
    const std::string opened = Open(true);
    if (!opened.empty()) return opened;
    // Takes the write lock at the start, so waiting for another writer happens here, for up to
    // kBusyMilliseconds, and not halfway through the change.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return Reason(db_);
    std::string failure;
    {
        // The inner block finalizes the statement before COMMIT or ROLLBACK runs. Parameter 1 is
        // the horse in both forms; the DELETE has no others to bind.
        Statement change(db_, text.empty() ? "DELETE FROM notes WHERE horse = ?"
                                           : "INSERT OR REPLACE INTO notes VALUES (?, ?, ?)");
        if (!change.ok()) {
            failure = Reason(db_);
        } else {
            sqlite3_bind_int64(change.get(), 1, horse);
            if (!text.empty()) {
                sqlite3_bind_text(change.get(), 2, name.data(), static_cast<int>(name.size()),
                                  SQLITE_TRANSIENT);
                sqlite3_bind_text(change.get(), 3, text.data(), static_cast<int>(text.size()),
                                  SQLITE_TRANSIENT);
            }
            if (change.Step() != SQLITE_DONE) failure = Reason(db_);
        }
    }
    if (failure.empty() && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        failure = Reason(db_);
    if (!failure.empty()) {
        // The reason is already copied, as this call would replace the connection's error text.
        // Without it the connection, which stays open, could remain inside the transaction and
        // refuse the next BEGIN.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return failure;
    }
    namesRead_ = false;
    return "";
}

// The reference is to the cached set, which a later call may clear and refill. When the database
// cannot be opened, namesRead_ stays false and the next call tries again.
const std::set<std::string>& HorseNotes::NamesWithNotes() {
    if (namesRead_) return names_;
    names_.clear();
    if (!Open(false).empty()) return names_;
    Statement select(db_, "SELECT name FROM notes");
    if (!select.ok()) return names_;
    while (select.Step() == SQLITE_ROW)
        names_.insert(select.Text(0));
    namesRead_ = true;
    return names_;
}

std::string NoteNotSavedText(const std::string& name, const std::string& path,
                             const std::string& reason) {
    return "The note on " + name + " could not be saved to \"" + path + "\": " + reason +
           ". Its text stays in the window.";
}

// Trailing spaces are left out of the lookup. "ARCTIC WREN" padded to 24 has end 10, so the star
// goes to index 11 and the width stays 24; a name filling all 24 has no space to give and grows to
// 25.
std::string NoteMarked(const std::string& row, const std::set<std::string>& withNotes) {
    const size_t end = row.find_last_not_of(' ');
    if (end == std::string::npos || withNotes.count(row.substr(0, end + 1)) == 0) return row;
    std::string marked = row;
    if (end + 1 < marked.size()) {
        marked[end + 1] = '*';
    } else {
        marked += '*';
    }
    return marked;
}

}  // namespace racelens::workstation
