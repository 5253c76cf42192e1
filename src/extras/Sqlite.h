#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <utility>

struct sqlite3;
struct sqlite3_stmt;

// A small layer over SQLite's C API: a connection, a prepared statement and a transaction guard,
// each released by its destructor. Every value reaches SQL as a bound parameter; no statement is
// ever built from data. A failure is returned as a status holding SQLite's own message.
namespace vantrel::sqlite {

// The outcome of a call: empty when it succeeded, else SQLite's result code and message.
struct Status {
    int code = 0; // SQLite's primary result code (SQLITE_NOTADB, SQLITE_CORRUPT, ...); 0 for OK
    QString message;
    bool ok() const { return code == 0; }
};

class Statement;

class Database {
  public:
    enum class Mode {
        ReadOnly,  // the file must exist; nothing is ever written to it
        ReadWrite, // the file must exist
        Create,    // read and write, making the file when it is missing
        Memory,    // a private database in memory, with no file
    };

    Database() = default;
    ~Database();
    Database(Database&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens the database at `path` (ignored for Memory), closing whatever was open.
    Status open(const QString& path, Mode mode);
    void close();
    bool isOpen() const { return db_ != nullptr; }

    // Runs statements that take no parameters and return no rows (pragmas, schema).
    Status exec(const char* sql);
    // Prepares one statement; `sql` is fixed text with `?` for every value.
    Status prepare(const char* sql, Statement& statement);

    // The first column of the first row of a statement without parameters.
    Status queryInt(const char* sql, qint64& value);
    Status queryText(const char* sql, QString& value);

    // The row id of the last row inserted, and the rows changed by the last statement.
    qint64 lastInsertId() const;
    int changes() const;

    // Copies the whole of this database into `target` (SQLite's backup), as of one moment.
    Status copyTo(Database& target);

    sqlite3* handle() const { return db_; }

  private:
    Status failure(int code) const;
    sqlite3* db_ = nullptr;
};

class Statement {
  public:
    Statement() = default;
    ~Statement();
    Statement(Statement&& other) noexcept
        : stmt_(std::exchange(other.stmt_, nullptr)), db_(other.db_) {}
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds parameter `index` (from 1).
    Status bind(int index, qint64 value);
    Status bind(int index, const QString& value);
    Status bindBlob(int index, const QByteArray& value);
    Status bindNull(int index);

    // Steps once: true in `row` while a row is ready, false once the statement is done.
    Status step(bool& row);
    // Steps to the end of a statement that returns no rows.
    Status run();
    // Makes the statement ready to run again with new parameters.
    void reset();

    qint64 columnInt(int column) const;
    QString columnText(int column) const;
    bool columnIsNull(int column) const;

  private:
    friend class Database;
    Status failure(int code) const;
    sqlite3_stmt* stmt_ = nullptr;
    sqlite3* db_ = nullptr;
};

// A write transaction, begun IMMEDIATE so that it holds SQLite's write lock from its start; rolled
// back by the destructor unless committed.
class Transaction {
  public:
    explicit Transaction(Database& db) : db_(db) {}
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    Status begin();
    Status commit();

  private:
    Database& db_;
    bool open_ = false;
};

} // namespace vantrel::sqlite
