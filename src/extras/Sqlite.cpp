/*
 * Wraps SQLite's C API in owning handles. Database holds the connection, and prepare hands that
 * connection to each Statement so that statement failures carry the connection's message.
 * Transaction runs BEGIN IMMEDIATE, COMMIT and ROLLBACK through Database::exec. Every failure
 * becomes a Status with SQLite's primary result code and message. The busy timeout that open sets
 * covers every later step and BEGIN on that connection.
 */
#include "extras/Sqlite.h"

#include <sqlite3.h>

namespace vantrel::sqlite {

namespace {

// Uses the connection's message when there is a handle, and SQLite's generic text for the code
// when there is not. The 0xFF mask keeps only the primary code: extended code 266
// (SQLITE_IOERR_READ) becomes 10 (SQLITE_IOERR).
Status failureOf(sqlite3* db, int code) {
    const char* text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return {code & 0xFF, QString::fromUtf8(text)};
}

} // namespace

Database::~Database() {
    close();
}

Database& Database::operator=(Database&& other) noexcept {
    if (this != &other) {
        // Closes its own connection before taking the other's, so no handle is leaked.
        close();
        db_ = std::exchange(other.db_, nullptr);
    }
    return *this;
}

Status Database::open(const QString& path, Mode mode) {
    close();
    // NOMUTEX puts the connection in multi-thread mode, so it must not be used by two threads at
    // once.
    int flags = SQLITE_OPEN_NOMUTEX;
    switch (mode) {
    case Mode::ReadOnly:
        flags |= SQLITE_OPEN_READONLY;
        break;
    case Mode::ReadWrite:
        flags |= SQLITE_OPEN_READWRITE;
        break;
    case Mode::Create:
    case Mode::Memory:
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        break;
    }
    const QByteArray name = mode == Mode::Memory ? QByteArray(":memory:") : path.toUtf8();
    // SQLite usually allocates a handle even when the open fails, so the message is read from it
    // before close frees it.
    const int code = sqlite3_open_v2(name.constData(), &db_, flags, nullptr);
    if (code != SQLITE_OK) {
        Status status = failureOf(db_, code);
        close();
        return status;
    }
    // With extended codes off, statuses carry primary codes, which the mask in failureOf also
    // ensures.
    sqlite3_extended_result_codes(db_, 0);
    // A reader waits a moment for a writer's commit rather than failing at once.
    sqlite3_busy_timeout(db_, 5000);
    return {};
}

// sqlite3_close_v2 defers the real close until every statement on the connection is finalized.
void Database::close() {
    if (db_ != nullptr)
        sqlite3_close_v2(db_);
    db_ = nullptr;
}

Status Database::failure(int code) const {
    return failureOf(db_, code);
}

Status Database::exec(const char* sql) {
    const int code = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    return code == SQLITE_OK ? Status{} : failure(code);
}

Status Database::prepare(const char* sql, Statement& statement) {
    // Assigning a fresh Statement finalizes whatever it held before the new prepare.
    statement = Statement();
    statement.db_ = db_;
    // A length of -1 makes SQLite read `sql` up to its terminating NUL.
    const int code = sqlite3_prepare_v2(db_, sql, -1, &statement.stmt_, nullptr);
    return code == SQLITE_OK ? Status{} : failure(code);
}

// A query that yields no row gives 0 with a success status.
Status Database::queryInt(const char* sql, qint64& value) {
    Statement statement;
    Status status = prepare(sql, statement);
    bool row = false;
    if (status.ok())
        status = statement.step(row);
    value = row ? statement.columnInt(0) : 0;
    return status;
}

Status Database::queryText(const char* sql, QString& value) {
    Statement statement;
    Status status = prepare(sql, statement);
    bool row = false;
    if (status.ok())
        status = statement.step(row);
    value = row ? statement.columnText(0) : QString();
    return status;
}

qint64 Database::lastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

int Database::changes() const {
    return sqlite3_changes(db_);
}

Status Database::copyTo(Database& target) {
    // The backup is made from this connection's main database into the target's main database.
    sqlite3_backup* backup = sqlite3_backup_init(target.db_, "main", db_, "main");
    if (backup == nullptr)
        return failureOf(target.db_, sqlite3_errcode(target.db_));
    // Passing -1 copies every page in one step, and finish is always called so that the backup is
    // released even when the step fails.
    const int stepped = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE)
        return failure(stepped);
    return finished == SQLITE_OK ? Status{} : failureOf(target.db_, finished);
}

Statement::~Statement() {
    // Finalizing a null statement does nothing, so a moved-from or never-prepared Statement is
    // harmless.
    sqlite3_finalize(stmt_);
}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(stmt_);
        stmt_ = std::exchange(other.stmt_, nullptr);
        db_ = other.db_;
    }
    return *this;
}

Status Statement::failure(int code) const {
    return failureOf(db_, code);
}

Status Statement::bind(int index, qint64 value) {
    const int code = sqlite3_bind_int64(stmt_, index, value);
    return code == SQLITE_OK ? Status{} : failure(code);
}

Status Statement::bind(int index, const QString& value) {
    const QByteArray text = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because `text` is destroyed when this returns.
    const int code = sqlite3_bind_text64(stmt_, index, text.constData(), text.size(),
                                         SQLITE_TRANSIENT, SQLITE_UTF8);
    return code == SQLITE_OK ? Status{} : failure(code);
}

Status Statement::bindBlob(int index, const QByteArray& value) {
    const int code =
        sqlite3_bind_blob64(stmt_, index, value.constData(), value.size(), SQLITE_TRANSIENT);
    return code == SQLITE_OK ? Status{} : failure(code);
}

Status Statement::bindNull(int index) {
    const int code = sqlite3_bind_null(stmt_, index);
    return code == SQLITE_OK ? Status{} : failure(code);
}

// `row` is false on any failure. SQLITE_BUSY is still returned as a failure after the busy timeout
// runs out.
Status Statement::step(bool& row) {
    const int code = sqlite3_step(stmt_);
    row = code == SQLITE_ROW;
    if (code == SQLITE_ROW || code == SQLITE_DONE)
        return {};
    return failure(code);
}

// Steps until the statement is done, discarding any rows, then resets it and clears its bindings
// so that it can be bound and run again.
Status Statement::run() {
    bool row = true;
    Status status;
    while (row && status.ok())
        status = step(row);
    reset();
    return status;
}

void Statement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

qint64 Statement::columnInt(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

QString Statement::columnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // Taking the byte count keeps any embedded NUL bytes; the text is fetched before the size, as
    // SQLite requires.
    return QString::fromUtf8(text, sqlite3_column_bytes(stmt_, column));
}

bool Statement::columnIsNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

Transaction::~Transaction() {
    // Runs only after a successful begin with no successful commit; a failed commit leaves `open_`
    // set, so the rollback still runs.
    if (open_)
        db_.exec("ROLLBACK");
}

Status Transaction::begin() {
    // IMMEDIATE takes the write lock at once, so a second writer waits up to the busy timeout here
    // rather than failing at its first write.
    Status status = db_.exec("BEGIN IMMEDIATE");
    open_ = status.ok();
    return status;
}

Status Transaction::commit() {
    Status status = db_.exec("COMMIT");
    if (status.ok())
        open_ = false;
    return status;
}

} // namespace vantrel::sqlite
