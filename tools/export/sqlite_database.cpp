/*
 * Opens an existing database, runs SQL on it and turns SQLite's failure codes into thrown
 * SqliteError. A statement borrows the database's connection and error text, so the database must
 * outlive it. Bind calls return the statement for chaining, and Run executes it and readies it for
 * new values. Statements must be destroyed before Close, because SQLite refuses to close a
 * connection that still has unfinalized ones.
 */
#include "sqlite_database.h"

#include <sqlite3.h>

#include <cstring>

namespace racelens::exporter {

SqliteDatabase::SqliteDatabase(const std::string& path) {
    const int code = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (code != SQLITE_OK) {
        // A failed open usually still yields a handle that has to be closed. The message is copied
        // first because it belongs to that handle; without one, the code alone gives the text.
        const std::string text = db_ ? ErrorText() : sqlite3_errstr(code);
        sqlite3_close(db_);
        db_ = nullptr;
        throw SqliteError(text);
    }
    sqlite3_extended_result_codes(db_, 1);
}

SqliteDatabase::~SqliteDatabase() {
    sqlite3_close(db_);
}

void SqliteDatabase::Execute(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw SqliteError(ErrorText());
}

// A second call does nothing. On failure db_ is kept, so the destructor tries again.
void SqliteDatabase::Close() {
    if (!db_) return;
    if (sqlite3_close(db_) != SQLITE_OK) throw SqliteError(ErrorText());
    db_ = nullptr;
}

std::string SqliteDatabase::ErrorText() const {
    if (!db_) return "database not open";
    std::string text = sqlite3_errmsg(db_);
    // SQLite's word for a failed write is general; the system's says why.
    if (const int error = sqlite3_system_errno(db_); error != 0)
        text += std::string(" (") + std::strerror(error) + ")";
    return text;
}

SqliteStatement::SqliteStatement(SqliteDatabase& db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db.handle(), sql, -1, &statement_, nullptr) != SQLITE_OK)
        throw SqliteError(db.ErrorText());
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

void SqliteStatement::Check(int code) {
    if (code != SQLITE_OK) throw SqliteError(db_.ErrorText());
}

SqliteStatement& SqliteStatement::Int(int parameter, int64_t value) {
    Check(sqlite3_bind_int64(statement_, parameter, value));
    return *this;
}

SqliteStatement& SqliteStatement::Real(int parameter, double value) {
    Check(sqlite3_bind_double(statement_, parameter, value));
    return *this;
}

SqliteStatement& SqliteStatement::Text(int parameter, std::string_view text) {
    // A view without characters may have no data pointer, which SQLite takes as NULL.
    const char* bytes = text.empty() ? "" : text.data();
    Check(sqlite3_bind_text(statement_, parameter, bytes, static_cast<int>(text.size()),
                            SQLITE_STATIC));
    return *this;
}

SqliteStatement& SqliteStatement::Null(int parameter) {
    Check(sqlite3_bind_null(statement_, parameter));
    return *this;
}

// Only SQLITE_DONE passes, so a statement that yields a row throws too.
void SqliteStatement::Run() {
    const int code = sqlite3_step(statement_);
    // The failure's text is the statement's; reset would report it again.
    if (code != SQLITE_DONE) {
        const std::string text = db_.ErrorText();
        sqlite3_reset(statement_);
        throw SqliteError(text);
    }
    // SQLite rejects new bindings on a stepped statement until it is reset.
    sqlite3_reset(statement_);
}

}  // namespace racelens::exporter
