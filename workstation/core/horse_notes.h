// Notes on horses: one plain text per horse, kept in the SQLite database
// Notes.sqlite in the resources folder, in a table keyed by horse number
// with the horse's name beside it. Each save is one transaction and the
// database keeps a write-ahead log, so that a crash or a second writer
// leaves every note as it was before the save or as it is after it, never
// half. A file that is not such a database is reported and never written.
//
// Notes.sqlite, table notes:
//
//   column  type     what
//   horse   INTEGER  the horse number, the key
//   name    TEXT     the horse's name as shown, for the marks and for people
//   note    TEXT     the note, UTF-8, lines as typed
#pragma once

#include <cstdint>
#include <set>
#include <string>

struct sqlite3;

namespace racelens::workstation {

inline constexpr const char* kNotesFileName = "Notes.sqlite";

class HorseNotes {
  public:
    // The notes in folder (no trailing separator); nothing is opened yet.
    explicit HorseNotes(std::string folder);
    ~HorseNotes();
    HorseNotes(const HorseNotes&) = delete;
    HorseNotes& operator=(const HorseNotes&) = delete;

    const std::string& path() const { return path_; }

    // What a read found: the note (empty when the horse has none), or the
    // reason it could not be read.
    struct Read {
        std::string note;
        std::string failure;
    };
    // A missing database is no failure: no horse has a note yet.
    Read NoteOf(uint32_t horse);

    // Keeps text as the note of horse (name beside it); an empty text
    // removes the note. Gives the reason it could not, "" when it did. The
    // database is made when it does not exist.
    std::string Save(uint32_t horse, const std::string& name, const std::string& text);

    // The names of the horses with a note, for the marks beside names;
    // none when the database cannot be read.
    const std::set<std::string>& NamesWithNotes();

  private:
    // Opens the database, made when create is set; "" when it is open.
    std::string Open(bool create);
    void Close();

    std::string folder_;
    std::string path_;
    sqlite3* db_ = nullptr;
    bool namesRead_ = false;
    std::set<std::string> names_;
};

// What the note window tells when a save fails: the horse, the file and
// the reason, and that the text is still there.
std::string NoteNotSavedText(const std::string& name, const std::string& path,
                             const std::string& reason);

// How the lists mark a horse with a note: "*" right after its name. A row
// that pads the name with spaces keeps its width, the mark taking the
// first space.
std::string NoteMarked(const std::string& row, const std::set<std::string>& withNotes);

}  // namespace racelens::workstation
