// A thin hold on Debian's SQLite for writing an export: one open database
// and its prepared statements, every call checked, a failure thrown as
// SqliteError with SQLite's own text.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace racelens::exporter {

class SqliteError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class SqliteStatement;

class SqliteDatabase {
  public:
    // Opens an existing file for writing; nothing is created.
    explicit SqliteDatabase(const std::string& path);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Runs one or more statements that give no rows.
    void Execute(const char* sql);
    // Closes the file; a failure to close is a failure of the export.
    void Close();

    sqlite3* handle() const { return db_; }
    // SQLite's text for the last failure.
    std::string ErrorText() const;

  private:
    sqlite3* db_ = nullptr;
};

// One prepared statement: bind the parameters (numbered from 1), Run, bind
// the next. Texts are bound without a copy and must outlive Run.
class SqliteStatement {
  public:
    SqliteStatement(SqliteDatabase& db, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& Int(int parameter, int64_t value);
    SqliteStatement& Real(int parameter, double value);
    SqliteStatement& Text(int parameter, std::string_view text);
    SqliteStatement& Null(int parameter);
    // Steps to the end and resets, keeping the bindings.
    void Run();

  private:
    void Check(int code);

    SqliteDatabase& db_;
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace racelens::exporter
