/*
 * Opens the companion database of a records folder and settles its state. open resolves the path
 * and treats a missing file as Absent. It refuses anything that is not a file, then hands the
 * opened database to check. check reads user_version, migrates an older schema (on disk when
 * writing, in an in-memory copy when reading), confirms the required tables and marks a newer
 * version read-only. cannot closes the database and records it as Damaged with its message;
 * writable is what the writing operations consult first, and create makes the file when a write
 * finds the store Absent.
 */
#include "extras/ExtrasStore.h"

#include "extras/ExtrasSchema.h"
#include "extras/ExtrasStoreSql.h"
#include "records/ExtrasFileNames.h"
#include "records/FileNames.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

// Opening the companion database: its state, its schema's checks and migration, and making it.

namespace vantrel {

using extras::resolveIn;
using sqlite::Statement;
using sqlite::Status;

QString ExtrasStore::fileName() {
    return extrasDatabaseName();
}

QString ExtrasStore::attachmentsFolder() const {
    return QDir(folder_).filePath(resolveIn(folder_, attachmentsFolderName()));
}

FileStatus ExtrasStore::openForReading(const QString& folder) {
    return open(folder, false);
}

FileStatus ExtrasStore::openForWriting(const QString& folder) {
    return open(folder, true);
}

FileStatus ExtrasStore::openForChecking(const QString& folder) {
    const FileStatus opened = open(folder, false);
    // Only a database the opening accepted is checked; an Absent or Damaged store returns the
    // opening's result unchanged.
    if (state_ != State::Ready && state_ != State::ReadOnly)
        return opened;
    // Every page read: damage that the opening's reads do not meet is found here.
    QString verdict;
    const Status status = db_.queryText("PRAGMA quick_check", verdict);
    if (status.code == SQLITE_NOTADB)
        return cannot(QStringLiteral("it is not a database"));
    if (!status.ok())
        return cannot(QStringLiteral("it is damaged (%1)").arg(status.message));
    if (verdict != QLatin1String("ok"))
        return cannot(QStringLiteral("it is damaged (%1)").arg(verdict));
    // Returning the opening's status keeps the newer-version message of a ReadOnly database that
    // passes the check.
    return opened;
}

// folder_, path_ and writing_ are left as they were; the next open sets them again.
void ExtrasStore::close() {
    db_.close();
    state_ = State::Closed;
    message_.clear();
    reason_.clear();
}

// Closing here means no later call reads or writes the file; reason_ holds the cause without the
// file name, message_ with it.
FileStatus ExtrasStore::cannot(const QString& why) {
    db_.close();
    state_ = State::Damaged;
    reason_ = why;
    message_ = QStringLiteral("Cannot read %1: %2").arg(fileName(), why);
    return {message_};
}

// A failed change leaves the state as it is: the database stays open and usable.
FileStatus ExtrasStore::failed(const Status& status) const {
    return {QStringLiteral("Cannot change %1: %2").arg(fileName(), status.message)};
}

FileStatus ExtrasStore::open(const QString& folder, bool writing) {
    close();
    folder_ = folder;
    writing_ = writing;
    path_ = QDir(folder).filePath(resolveIn(folder, fileName()));
    const QFileInfo info(path_);
    // A dangling link does not exist for QFileInfo but is a link, so it is refused below rather
    // than taken as Absent.
    if (!info.exists() && !info.isSymLink()) {
        state_ = State::Absent;
        return {};
    }
    if (!info.isFile()) {
        // When the kind of the entry cannot be found, it is named a broken link.
        const auto kind = entryKindAt(QFile::encodeName(path_), true);
        return cannot(QStringLiteral("it is %1, not a file")
                          .arg(entryKindText(kind.value_or(EntryKind::BrokenLink))));
    }
    const Status opened = db_.open(path_, writing ? sqlite::Database::Mode::ReadWrite
                                                  : sqlite::Database::Mode::ReadOnly);
    if (!opened.ok())
        return cannot(opened.message);
    return check(writing);
}

FileStatus ExtrasStore::check(bool writing) {
    qint64 version = 0;
    Status status = db_.queryInt("PRAGMA user_version", version);
    // The first read of the file is where SQLite finds that it has no database header.
    if (status.code == SQLITE_NOTADB)
        return cannot(QStringLiteral("it is not a database"));
    if (!status.ok())
        return cannot(status.message);
    qint64 tables = 0;
    status = db_.queryInt("SELECT count(*) FROM sqlite_schema", tables);
    if (!status.ok())
        return cannot(status.message);

    // An empty file has version 0 and no tables: it is closed and counted as Absent, so the first
    // write remakes it through create. A version-0 database with tables belongs to another program
    // and is refused.
    if (version == 0) {
        if (tables != 0)
            return cannot(QStringLiteral("it is not Vantrel's database"));
        db_.close();
        state_ = State::Absent;
        return {};
    }
    const int current = extras::currentSchemaVersion();
    if (version < current) {
        if (writing) {
            status = db_.exec("PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL; "
                              "PRAGMA foreign_keys = ON");
            if (status.ok())
                status = extras::migrate(db_, int(version));
        } else {
            // Reading migrates an in-memory copy, so the file on disk keeps its old version. For
            // example, a version-1 database gets steps two and three in memory, and db_ then holds
            // that copy for every later read.
            sqlite::Database memory;
            status = memory.open(QString(), sqlite::Database::Mode::Memory);
            if (status.ok())
                status = db_.copyTo(memory);
            if (status.ok())
                status = extras::migrate(memory, int(version));
            if (status.ok())
                db_ = std::move(memory);
        }
        if (!status.ok())
            return cannot(
                QStringLiteral("it cannot be brought up to date (%1)").arg(status.message));
    }

    // This check also runs for a newer version, so a newer database lacking one of today's tables
    // is Damaged rather than ReadOnly.
    Statement table;
    status =
        db_.prepare("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = ?", table);
    for (const QString& name : extras::requiredTables()) {
        bool row = false;
        if (status.ok())
            status = table.bind(1, name);
        if (status.ok())
            status = table.step(row);
        if (!status.ok())
            return cannot(status.message);
        if (!row || table.columnInt(0) == 0)
            return cannot(QStringLiteral("it has no table \"%1\"").arg(name));
        // Resetting lets the one prepared statement take the next name.
        table.reset();
    }

    if (version > current) {
        state_ = State::ReadOnly;
        message_ = QStringLiteral("%1 was written by a newer version of Vantrel: its notes, marks, "
                                  "tags, attachments and reminders are shown but cannot be changed")
                       .arg(fileName());
        return {message_};
    }
    if (writing) {
        status = db_.exec("PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL; "
                          "PRAGMA foreign_keys = ON");
        if (!status.ok())
            return cannot(status.message);
    }
    state_ = State::Ready;
    return {};
}

// An Absent store opened for writing passes; its callers then either create the file or return
// early. A store opened for reading, or closed, is refused.
FileStatus ExtrasStore::writable() const {
    if (state_ == State::ReadOnly || state_ == State::Damaged)
        return {message_};
    if (!writing_ || state_ == State::Closed)
        return {QStringLiteral("Cannot change %1: it is open for reading only").arg(fileName())};
    return {};
}

// path_ comes from the last open, so an open must come first. A new file reads user_version 0, so
// every migration step runs. On failure the state stays what it was.
FileStatus ExtrasStore::create() {
    Status status = db_.open(path_, sqlite::Database::Mode::Create);
    qint64 version = 0;
    if (status.ok())
        status = db_.exec("PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL; "
                          "PRAGMA foreign_keys = ON");
    if (status.ok())
        status = db_.queryInt("PRAGMA user_version", version);
    if (status.ok())
        status = extras::migrate(db_, int(version));
    if (!status.ok()) {
        db_.close();
        return {QStringLiteral("Cannot create %1: %2").arg(fileName(), status.message)};
    }
    state_ = State::Ready;
    return {};
}

} // namespace vantrel
