#include "extras/ExtrasStore.h"

#include "extras/AttachmentFiles.h"
#include "extras/ExtrasSchema.h"
#include "records/ExtrasFileNames.h"
#include "records/FileNames.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <sqlite3.h>

namespace vantrel {

using sqlite::Statement;
using sqlite::Status;

namespace {

qint64 stored(quint64 fingerprint) {
    return static_cast<qint64>(fingerprint);
}
quint64 loaded(qint64 value) {
    return static_cast<quint64>(value);
}

// The name on disk of `name` in `folder`: the exact name, else a case-variant, as the record
// files are found.
QString resolveIn(const QString& folder, const QString& name) {
    const QDir dir(folder);
    if (QFileInfo::exists(dir.filePath(name)) || QFileInfo(dir.filePath(name)).isSymLink())
        return name;
    return chooseCaseVariant(
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), name);
}

// Runs `sql` with the integer parameters `values`.
Status run(sqlite::Database& db, const char* sql, const std::vector<qint64>& values) {
    Statement statement;
    Status status = db.prepare(sql, statement);
    int index = 1;
    for (const qint64 value : values) {
        if (status.ok())
            status = statement.bind(index++, value);
    }
    return status.ok() ? statement.run() : status;
}

} // namespace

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

void ExtrasStore::close() {
    db_.close();
    state_ = State::Closed;
    message_.clear();
    reason_.clear();
}

FileStatus ExtrasStore::cannot(const QString& why) {
    db_.close();
    state_ = State::Damaged;
    reason_ = why;
    message_ = QStringLiteral("Cannot read %1: %2").arg(fileName(), why);
    return {message_};
}

FileStatus ExtrasStore::failed(const Status& status) const {
    return {QStringLiteral("Cannot change %1: %2").arg(fileName(), status.message)};
}

FileStatus ExtrasStore::open(const QString& folder, bool writing) {
    close();
    folder_ = folder;
    writing_ = writing;
    path_ = QDir(folder).filePath(resolveIn(folder, fileName()));
    const QFileInfo info(path_);
    if (!info.exists() && !info.isSymLink()) {
        state_ = State::Absent;
        return {};
    }
    if (!info.isFile()) {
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
    if (status.code == SQLITE_NOTADB)
        return cannot(QStringLiteral("it is not a database"));
    if (!status.ok())
        return cannot(status.message);
    QString verdict;
    status = db_.queryText("PRAGMA quick_check", verdict);
    if (status.code == SQLITE_NOTADB)
        return cannot(QStringLiteral("it is not a database"));
    if (!status.ok())
        return cannot(QStringLiteral("it is damaged (%1)").arg(status.message));
    if (verdict != QLatin1String("ok"))
        return cannot(QStringLiteral("it is damaged (%1)").arg(verdict));
    qint64 tables = 0;
    status = db_.queryInt("SELECT count(*) FROM sqlite_schema", tables);
    if (!status.ok())
        return cannot(status.message);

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
        table.reset();
    }

    if (version > current) {
        state_ = State::ReadOnly;
        message_ = QStringLiteral("%1 was written by a newer version of Vantrel: its notes, marks, "
                                  "tags and attachments are shown but cannot be changed")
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

FileStatus ExtrasStore::writable() const {
    if (state_ == State::ReadOnly || state_ == State::Damaged)
        return {message_};
    if (!writing_ || state_ == State::Closed)
        return {QStringLiteral("Cannot change %1: it is open for reading only").arg(fileName())};
    return {};
}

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

Status ExtrasStore::vehicleId(const QString& vehicle, bool make, qint64& id) {
    Statement select;
    Status status = db_.prepare("SELECT id FROM vehicle WHERE folded = ?", select);
    bool row = false;
    if (status.ok())
        status = select.bind(1, vehicle.toCaseFolded());
    if (status.ok())
        status = select.step(row);
    id = row ? select.columnInt(0) : 0;
    if (!status.ok() || row || !make)
        return status;
    Statement insert;
    status = db_.prepare("INSERT INTO vehicle (name, folded) VALUES (?, ?)", insert);
    if (status.ok())
        status = insert.bind(1, vehicle);
    if (status.ok())
        status = insert.bind(2, vehicle.toCaseFolded());
    if (status.ok())
        status = insert.run();
    if (status.ok())
        id = db_.lastInsertId();
    return status;
}

Status ExtrasStore::entryId(qint64 vehicle, qint64 number, quint64 fingerprint, bool make,
                            qint64& id) {
    Statement select;
    Status status =
        db_.prepare("SELECT id FROM entry WHERE vehicle = ? AND number = ? AND orphan = 0", select);
    bool row = false;
    if (status.ok())
        status = select.bind(1, vehicle);
    if (status.ok())
        status = select.bind(2, number);
    if (status.ok())
        status = select.step(row);
    id = row ? select.columnInt(0) : 0;
    if (!status.ok())
        return status;
    if (row)
        return run(db_, "UPDATE entry SET fingerprint = ? WHERE id = ?", {stored(fingerprint), id});
    if (!make)
        return status;
    status = run(db_, "INSERT INTO entry (vehicle, number, fingerprint) VALUES (?, ?, ?)",
                 {vehicle, number, stored(fingerprint)});
    if (status.ok())
        id = db_.lastInsertId();
    return status;
}

Status ExtrasStore::dropIfEmpty(qint64 entry) {
    return run(db_,
               "DELETE FROM entry WHERE id = ? AND fill = 0 AND note = '' AND "
               "NOT EXISTS (SELECT 1 FROM tag WHERE tag.entry = entry.id) AND "
               "NOT EXISTS (SELECT 1 FROM attachment WHERE attachment.entry = entry.id)",
               {entry});
}

Status ExtrasStore::dropUnusedFiles(QStringList& removed) {
    constexpr const char* Unused =
        "NOT EXISTS (SELECT 1 FROM attachment WHERE attachment.sha256 = stored_file.sha256)";
    Statement select;
    Status status = db_.prepare(
        (QByteArray("SELECT sha256, extension FROM stored_file WHERE ") + Unused).constData(),
        select);
    bool row = true;
    while (status.ok() && row) {
        status = select.step(row);
        if (status.ok() && row)
            removed << extras::storedFileName(select.columnText(0), select.columnText(1));
    }
    if (status.ok())
        status = db_.exec((QByteArray("DELETE FROM stored_file WHERE ") + Unused).constData());
    return status;
}

void ExtrasStore::removeFiles(const QStringList& names) {
    const QString folder = attachmentsFolder();
    for (const QString& name : names)
        extras::removeStoredFile(folder, name);
}

FileStatus ExtrasStore::changeEntry(const QString& vehicle, qint64 number, quint64 fingerprint,
                                    bool empty, const std::function<Status(qint64)>& change) {
    if (FileStatus can = writable(); !can.ok())
        return can;
    if (state_ == State::Absent) {
        if (empty)
            return {};
        if (FileStatus made = create(); !made.ok())
            return made;
    }
    sqlite::Transaction transaction(db_);
    Status status = transaction.begin();
    qint64 vehicleRow = 0;
    qint64 entry = 0;
    if (status.ok())
        status = vehicleId(vehicle, !empty, vehicleRow);
    if (status.ok() && vehicleRow != 0)
        status = entryId(vehicleRow, number, fingerprint, !empty, entry);
    if (status.ok() && entry != 0)
        status = change(entry);
    if (status.ok() && entry != 0)
        status = dropIfEmpty(entry);
    if (status.ok())
        status = transaction.commit();
    return status.ok() ? FileStatus{} : failed(status);
}

FileStatus ExtrasStore::setFill(const QString& vehicle, qint64 number, quint64 fingerprint,
                                FillMark fill) {
    return changeEntry(vehicle, number, fingerprint, fill == FillMark::Full, [&](qint64 entry) {
        return run(db_, "UPDATE entry SET fill = ? WHERE id = ?", {qint64(fill), entry});
    });
}

FileStatus ExtrasStore::setNote(const QString& vehicle, qint64 number, quint64 fingerprint,
                                const QString& note) {
    return changeEntry(vehicle, number, fingerprint, note.isEmpty(), [&](qint64 entry) {
        Statement update;
        Status status = db_.prepare("UPDATE entry SET note = ? WHERE id = ?", update);
        if (status.ok())
            status = update.bind(1, note);
        if (status.ok())
            status = update.bind(2, entry);
        return status.ok() ? update.run() : status;
    });
}

FileStatus ExtrasStore::setTags(const QString& vehicle, qint64 number, quint64 fingerprint,
                                const QStringList& tags) {
    QStringList words;
    if (FileStatus checked = tagWords(tags, words); !checked.ok())
        return checked;
    return changeEntry(vehicle, number, fingerprint, words.isEmpty(),
                       [&](qint64 entry) { return writeTags(entry, words); });
}

FileStatus ExtrasStore::tagWords(const QStringList& tags, QStringList& words) {
    QStringList folded;
    for (const QString& tag : tags) {
        const QString word = tag.trimmed();
        if (word.isEmpty() || folded.contains(word.toCaseFolded()))
            continue;
        const bool control = std::any_of(
            word.begin(), word.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
        if (word.size() > MaxTagLength || word.contains(u';') || control)
            return {QStringLiteral("Cannot store the tag \"%1\": a tag is a word of at most %2 "
                                   "characters, without ';' or control characters")
                        .arg(word)
                        .arg(MaxTagLength)};
        words << word;
        folded << word.toCaseFolded();
    }
    words.sort();
    return {};
}

Status ExtrasStore::writeTags(qint64 entry, const QStringList& words) {
    Status status = run(db_, "DELETE FROM tag WHERE entry = ?", {entry});
    Statement insert;
    if (status.ok())
        status = db_.prepare("INSERT INTO tag (entry, word) VALUES (?, ?)", insert);
    for (const QString& word : words) {
        if (status.ok())
            status = insert.bind(1, entry);
        if (status.ok())
            status = insert.bind(2, word);
        if (status.ok())
            status = insert.run();
    }
    return status;
}

FileStatus ExtrasStore::storeNewEntries(const QString& vehicle,
                                        const std::vector<EntryExtras>& entries) {
    struct Kept {
        const EntryExtras* extras;
        QStringList tags;
    };
    std::vector<Kept> kept;
    for (const EntryExtras& extras : entries) {
        Kept entry{&extras, {}};
        if (FileStatus checked = tagWords(extras.tags, entry.tags); !checked.ok())
            return checked;
        if (extras.fill != FillMark::Full || !extras.note.isEmpty() || !entry.tags.isEmpty())
            kept.push_back(std::move(entry));
    }
    if (kept.empty())
        return {};
    if (FileStatus can = writable(); !can.ok())
        return can;
    if (state_ == State::Absent) {
        if (FileStatus made = create(); !made.ok())
            return made;
    }
    sqlite::Transaction transaction(db_);
    Status status = transaction.begin();
    qint64 vehicleRow = 0;
    if (status.ok())
        status = vehicleId(vehicle, true, vehicleRow);
    Statement update;
    if (status.ok())
        status = db_.prepare("UPDATE entry SET fill = ?, note = ? WHERE id = ?", update);
    for (const Kept& entry : kept) {
        qint64 row = 0;
        if (status.ok())
            status =
                entryId(vehicleRow, entry.extras->number, entry.extras->fingerprint, true, row);
        if (status.ok())
            status = update.bind(1, qint64(entry.extras->fill));
        if (status.ok())
            status = update.bind(2, entry.extras->note);
        if (status.ok())
            status = update.bind(3, row);
        if (status.ok())
            status = update.run();
        if (status.ok())
            status = writeTags(row, entry.tags);
    }
    if (status.ok())
        status = transaction.commit();
    return status.ok() ? FileStatus{} : failed(status);
}

FileStatus ExtrasStore::attach(const QString& vehicle, qint64 number, quint64 fingerprint,
                               const QString& source, const QString& name, Attachment& added) {
    return addAttachment(vehicle, number, fingerprint, true, source, name, added);
}

FileStatus ExtrasStore::attachToVehicle(const QString& vehicle, const QString& source,
                                        const QString& name, Attachment& added) {
    return addAttachment(vehicle, 0, 0, false, source, name, added);
}

FileStatus ExtrasStore::addAttachment(const QString& vehicle, qint64 number, quint64 fingerprint,
                                      bool toEntry, const QString& source, const QString& name,
                                      Attachment& added) {
    if (FileStatus can = writable(); !can.ok())
        return can;
    extras::StoredContent content;
    if (FileStatus copied = extras::storeContent(attachmentsFolder(), source, name, content);
        !copied.ok())
        return copied;
    if (state_ == State::Absent) {
        if (FileStatus made = create(); !made.ok())
            return made;
    }
    sqlite::Transaction transaction(db_);
    Status status = transaction.begin();
    qint64 vehicleRow = 0;
    qint64 entry = 0;
    if (status.ok())
        status = vehicleId(vehicle, true, vehicleRow);
    if (status.ok() && toEntry)
        status = entryId(vehicleRow, number, fingerprint, true, entry);
    Statement file;
    if (status.ok())
        status = db_.prepare(
            "INSERT OR IGNORE INTO stored_file (sha256, extension, size) VALUES (?, ?, ?)", file);
    if (status.ok())
        status = file.bind(1, content.sha256);
    if (status.ok())
        status = file.bind(2, content.extension);
    if (status.ok())
        status = file.bind(3, content.size);
    if (status.ok())
        status = file.run();
    Statement insert;
    if (status.ok())
        status = db_.prepare(
            "INSERT INTO attachment (vehicle, entry, sha256, name) VALUES (?, ?, ?, ?)", insert);
    if (status.ok())
        status = insert.bind(1, vehicleRow);
    if (status.ok())
        status = toEntry ? insert.bind(2, entry) : insert.bindNull(2);
    if (status.ok())
        status = insert.bind(3, content.sha256);
    if (status.ok())
        status = insert.bind(4, name);
    if (status.ok())
        status = insert.run();
    if (status.ok())
        added = {db_.lastInsertId(), name, content.fileName(), content.size};
    if (status.ok())
        status = transaction.commit();
    return status.ok() ? FileStatus{} : failed(status);
}

FileStatus ExtrasStore::setVehicleNote(const QString& vehicle, const QString& note) {
    if (FileStatus can = writable(); !can.ok())
        return can;
    if (state_ == State::Absent) {
        if (note.isEmpty())
            return {};
        if (FileStatus made = create(); !made.ok())
            return made;
    }
    sqlite::Transaction transaction(db_);
    Status status = transaction.begin();
    qint64 vehicleRow = 0;
    if (status.ok())
        status = vehicleId(vehicle, !note.isEmpty(), vehicleRow);
    Statement update;
    if (status.ok() && vehicleRow != 0) {
        status = db_.prepare("UPDATE vehicle SET note = ? WHERE id = ?", update);
        if (status.ok())
            status = update.bind(1, note);
        if (status.ok())
            status = update.bind(2, vehicleRow);
        if (status.ok())
            status = update.run();
    }
    if (status.ok())
        status = transaction.commit();
    return status.ok() ? FileStatus{} : failed(status);
}

FileStatus ExtrasStore::detach(qint64 attachmentId) {
    if (FileStatus can = writable(); !can.ok())
        return can;
    if (state_ == State::Absent)
        return {};
    sqlite::Transaction transaction(db_);
    Status status = transaction.begin();
    Statement select;
    bool row = false;
    if (status.ok())
        status = db_.prepare("SELECT entry FROM attachment WHERE id = ?", select);
    if (status.ok())
        status = select.bind(1, attachmentId);
    if (status.ok())
        status = select.step(row);
    const bool onEntry = row && !select.columnIsNull(0);
    const qint64 entry = row ? select.columnInt(0) : 0;
    if (status.ok())
        status = run(db_, "DELETE FROM attachment WHERE id = ?", {attachmentId});
    if (status.ok() && onEntry)
        status = dropIfEmpty(entry);
    QStringList removed;
    if (status.ok())
        status = dropUnusedFiles(removed);
    if (status.ok())
        status = transaction.commit();
    if (!status.ok())
        return failed(status);
    removeFiles(removed);
    return {};
}

FileStatus ExtrasStore::beginCorrection(const QString& vehicle, qint64 number,
                                        quint64 newFingerprint) {
    return changeVehicleRows(vehicle,
                             "UPDATE entry SET next_fingerprint = ?3 WHERE vehicle = ?1 AND "
                             "number = ?2 AND orphan = 0",
                             {number, stored(newFingerprint)});
}

FileStatus ExtrasStore::finishCorrection(const QString& vehicle, qint64 number) {
    return changeVehicleRows(vehicle,
                             "UPDATE entry SET fingerprint = next_fingerprint, next_fingerprint = "
                             "NULL WHERE vehicle = ?1 AND number = ?2 AND orphan = 0 AND "
                             "next_fingerprint IS NOT NULL",
                             {number});
}

FileStatus ExtrasStore::beginEntryDelete(const QString& vehicle, qint64 number) {
    return changeVehicleRows(
        vehicle, "UPDATE entry SET deleting = 1 WHERE vehicle = ?1 AND number = ?2 AND orphan = 0",
        {number});
}

FileStatus ExtrasStore::cancelEntryDelete(const QString& vehicle, qint64 number) {
    return changeVehicleRows(
        vehicle, "UPDATE entry SET deleting = 0 WHERE vehicle = ?1 AND number = ?2", {number});
}

FileStatus ExtrasStore::changeVehicleRows(const QString& vehicle, const char* sql,
                                          const std::vector<qint64>& values) {
    if (FileStatus can = writable(); !can.ok() || state_ == State::Absent)
        return can;
    qint64 vehicleRow = 0;
    Status status = vehicleId(vehicle, false, vehicleRow);
    if (status.ok() && vehicleRow != 0) {
        std::vector<qint64> bound{vehicleRow};
        bound.insert(bound.end(), values.begin(), values.end());
        status = run(db_, sql, bound);
    }
    return status.ok() ? FileStatus{} : failed(status);
}

FileStatus ExtrasStore::finishEntryDelete(const QString& vehicle, qint64 number) {
    if (FileStatus can = writable(); !can.ok() || state_ == State::Absent)
        return can;
    sqlite::Transaction transaction(db_);
    Status status = transaction.begin();
    qint64 vehicleRow = 0;
    if (status.ok())
        status = vehicleId(vehicle, false, vehicleRow);
    QStringList removed;
    if (status.ok() && vehicleRow != 0) {
        status = run(db_,
                     "DELETE FROM entry WHERE vehicle = ? AND orphan = 0 AND "
                     "(number = ? OR deleting = 1)",
                     {vehicleRow, number});
        // Through negative numbers, so that no two placed extras share a number on the way.
        if (status.ok())
            status =
                run(db_, "UPDATE entry SET number = -(number - 1) WHERE vehicle = ? AND number > ?",
                    {vehicleRow, number});
        if (status.ok())
            status = run(db_, "UPDATE entry SET number = -number WHERE vehicle = ? AND number < 0",
                         {vehicleRow});
        if (status.ok())
            status = dropUnusedFiles(removed);
    }
    if (status.ok())
        status = transaction.commit();
    if (!status.ok())
        return failed(status);
    removeFiles(removed);
    return {};
}

FileStatus ExtrasStore::deleteVehicle(const QString& vehicle) {
    if (FileStatus can = writable(); !can.ok() || state_ == State::Absent)
        return can;
    sqlite::Transaction transaction(db_);
    Status status = transaction.begin();
    qint64 vehicleRow = 0;
    if (status.ok())
        status = vehicleId(vehicle, false, vehicleRow);
    QStringList removed;
    if (status.ok() && vehicleRow != 0) {
        status = run(db_, "DELETE FROM vehicle WHERE id = ?", {vehicleRow});
        if (status.ok())
            status = dropUnusedFiles(removed);
    }
    if (status.ok())
        status = transaction.commit();
    if (!status.ok())
        return failed(status);
    removeFiles(removed);
    return {};
}

FileStatus ExtrasStore::applyPlacement(const QString& vehicle, const Placement& placement) {
    if (FileStatus can = writable(); !can.ok() || state_ == State::Absent)
        return can;
    sqlite::Transaction transaction(db_);
    Status status = transaction.begin();
    qint64 vehicleRow = 0;
    if (status.ok())
        status = vehicleId(vehicle, false, vehicleRow);
    for (const qint64 id : placement.orphans) {
        if (status.ok())
            status =
                run(db_, "UPDATE entry SET orphan = 1, deleting = 0 WHERE id = ? AND vehicle = ?",
                    {id, vehicleRow});
    }
    for (const qint64 id : placement.dropped) {
        if (status.ok())
            status = run(db_, "DELETE FROM entry WHERE id = ? AND vehicle = ?", {id, vehicleRow});
    }
    for (const PlacedExtra& extra : placement.placed) {
        if (status.ok())
            status = run(db_,
                         "UPDATE entry SET number = ?, fingerprint = ?, next_fingerprint = NULL, "
                         "deleting = 0, orphan = 0 WHERE id = ? AND vehicle = ?",
                         {-extra.number, stored(extra.fingerprint), extra.id, vehicleRow});
    }
    if (status.ok())
        status = run(db_, "UPDATE entry SET number = -number WHERE vehicle = ? AND number < 0",
                     {vehicleRow});
    QStringList removed;
    if (status.ok())
        status = dropUnusedFiles(removed);
    if (status.ok())
        status = transaction.commit();
    if (!status.ok())
        return failed(status);
    removeFiles(removed);
    return {};
}

FileStatus ExtrasStore::readAttachments(const char* sql, qint64 key, std::vector<Attachment>& out) {
    Statement select;
    Status status = db_.prepare(sql, select);
    if (status.ok())
        status = select.bind(1, key);
    bool row = true;
    while (status.ok() && row) {
        status = select.step(row);
        if (status.ok() && row)
            out.push_back({select.columnInt(0), select.columnText(1),
                           extras::storedFileName(select.columnText(2), select.columnText(3)),
                           select.columnInt(4)});
    }
    return status.ok()
               ? FileStatus{}
               : FileStatus{QStringLiteral("Cannot read %1: %2").arg(fileName(), status.message)};
}

FileStatus ExtrasStore::vehicleEntries(const QString& vehicle, std::vector<EntryExtras>& extras) {
    extras.clear();
    if (state_ != State::Ready && state_ != State::ReadOnly)
        return {};
    const auto failure = [](const Status& status) {
        return FileStatus{QStringLiteral("Cannot read %1: %2").arg(fileName(), status.message)};
    };
    qint64 vehicleRow = 0;
    Status status = vehicleId(vehicle, false, vehicleRow);
    if (!status.ok())
        return failure(status);
    if (vehicleRow == 0)
        return {};

    QHash<qint64, size_t> index;
    Statement entries;
    status = db_.prepare("SELECT id, number, fingerprint, fill, note, orphan FROM entry "
                         "WHERE vehicle = ? ORDER BY orphan, number",
                         entries);
    if (status.ok())
        status = entries.bind(1, vehicleRow);
    bool row = true;
    while (status.ok() && row) {
        status = entries.step(row);
        if (!status.ok() || !row)
            break;
        EntryExtras entry;
        entry.id = entries.columnInt(0);
        entry.number = entries.columnInt(1);
        entry.fingerprint = loaded(entries.columnInt(2));
        const qint64 fill = entries.columnInt(3);
        entry.fill = fill == 1 ? FillMark::Partial : fill == 2 ? FillMark::Missed : FillMark::Full;
        entry.note = entries.columnText(4);
        entry.orphan = entries.columnInt(5) != 0;
        index.insert(entries.columnInt(0), extras.size());
        extras.push_back(std::move(entry));
    }
    Statement tags;
    if (status.ok())
        status = db_.prepare("SELECT tag.entry, tag.word FROM tag JOIN entry ON entry.id = "
                             "tag.entry WHERE entry.vehicle = ? ORDER BY tag.entry, tag.word",
                             tags);
    if (status.ok())
        status = tags.bind(1, vehicleRow);
    row = true;
    while (status.ok() && row) {
        status = tags.step(row);
        if (status.ok() && row && index.contains(tags.columnInt(0)))
            extras[index.value(tags.columnInt(0))].tags << tags.columnText(1);
    }
    Statement files;
    if (status.ok())
        status = db_.prepare(
            "SELECT attachment.entry, attachment.id, attachment.name, stored_file.sha256, "
            "stored_file.extension, stored_file.size FROM attachment JOIN stored_file "
            "ON stored_file.sha256 = attachment.sha256 WHERE attachment.vehicle = ? AND "
            "attachment.entry IS NOT NULL ORDER BY attachment.id",
            files);
    if (status.ok())
        status = files.bind(1, vehicleRow);
    row = true;
    while (status.ok() && row) {
        status = files.step(row);
        if (status.ok() && row && index.contains(files.columnInt(0)))
            extras[index.value(files.columnInt(0))].attachments.push_back(
                {files.columnInt(1), files.columnText(2),
                 extras::storedFileName(files.columnText(3), files.columnText(4)),
                 files.columnInt(5)});
    }
    if (!status.ok()) {
        extras.clear();
        return failure(status);
    }
    return {};
}

FileStatus ExtrasStore::entryExtras(const QString& vehicle, qint64 number, EntryExtras& extras) {
    extras = EntryExtras();
    extras.number = number;
    std::vector<EntryExtras> all;
    FileStatus status = vehicleEntries(vehicle, all);
    for (EntryExtras& entry : all) {
        if (!entry.orphan && entry.number == number)
            extras = std::move(entry);
    }
    return status;
}

FileStatus ExtrasStore::vehicleExtras(const QString& vehicle, VehicleExtras& extras) {
    extras = VehicleExtras();
    if (state_ != State::Ready && state_ != State::ReadOnly)
        return {};
    qint64 vehicleRow = 0;
    Status status = vehicleId(vehicle, false, vehicleRow);
    if (status.ok() && vehicleRow != 0) {
        Statement note;
        bool row = false;
        status = db_.prepare("SELECT note FROM vehicle WHERE id = ?", note);
        if (status.ok())
            status = note.bind(1, vehicleRow);
        if (status.ok())
            status = note.step(row);
        if (status.ok() && row)
            extras.note = note.columnText(0);
    }
    if (!status.ok())
        return {QStringLiteral("Cannot read %1: %2").arg(fileName(), status.message)};
    if (vehicleRow == 0)
        return {};
    return readAttachments(
        "SELECT attachment.id, attachment.name, stored_file.sha256, stored_file.extension, "
        "stored_file.size FROM attachment JOIN stored_file ON stored_file.sha256 = "
        "attachment.sha256 WHERE attachment.vehicle = ? AND attachment.entry IS NULL "
        "ORDER BY attachment.id",
        vehicleRow, extras.documents);
}

FileStatus ExtrasStore::storedKeys(const QString& vehicle, std::vector<StoredKey>& keys) {
    keys.clear();
    if (state_ != State::Ready && state_ != State::ReadOnly)
        return {};
    qint64 vehicleRow = 0;
    Status status = vehicleId(vehicle, false, vehicleRow);
    Statement select;
    if (status.ok() && vehicleRow != 0) {
        status = db_.prepare("SELECT id, number, fingerprint, next_fingerprint, deleting, orphan "
                             "FROM entry WHERE vehicle = ? ORDER BY number",
                             select);
        if (status.ok())
            status = select.bind(1, vehicleRow);
        bool row = true;
        while (status.ok() && row) {
            status = select.step(row);
            if (!status.ok() || !row)
                break;
            StoredKey key;
            key.id = select.columnInt(0);
            key.number = select.columnInt(1);
            key.fingerprint = loaded(select.columnInt(2));
            if (!select.columnIsNull(3))
                key.nextFingerprint = loaded(select.columnInt(3));
            key.deleting = select.columnInt(4) != 0;
            key.orphan = select.columnInt(5) != 0;
            keys.push_back(key);
        }
    }
    return status.ok()
               ? FileStatus{}
               : FileStatus{QStringLiteral("Cannot read %1: %2").arg(fileName(), status.message)};
}

FileStatus ExtrasStore::vehiclesWithEntries(QStringList& vehicles) {
    vehicles.clear();
    if (state_ != State::Ready && state_ != State::ReadOnly)
        return {};
    Statement select;
    Status status = db_.prepare("SELECT name FROM vehicle WHERE EXISTS (SELECT 1 FROM entry "
                                "WHERE entry.vehicle = vehicle.id) ORDER BY folded",
                                select);
    bool row = true;
    while (status.ok() && row) {
        status = select.step(row);
        if (status.ok() && row)
            vehicles << select.columnText(0);
    }
    return status.ok()
               ? FileStatus{}
               : FileStatus{QStringLiteral("Cannot read %1: %2").arg(fileName(), status.message)};
}

FileStatus ExtrasStore::orphans(std::vector<OrphanExtra>& orphans) {
    orphans.clear();
    if (state_ != State::Ready && state_ != State::ReadOnly)
        return {};
    QStringList vehicles;
    QString name;
    Statement select;
    Status status = db_.prepare("SELECT name FROM vehicle WHERE EXISTS (SELECT 1 FROM entry "
                                "WHERE entry.vehicle = vehicle.id AND entry.orphan = 1) "
                                "ORDER BY folded",
                                select);
    bool row = true;
    while (status.ok() && row) {
        status = select.step(row);
        if (status.ok() && row)
            vehicles << select.columnText(0);
    }
    if (!status.ok())
        return {QStringLiteral("Cannot read %1: %2").arg(fileName(), status.message)};
    for (const QString& vehicle : vehicles) {
        std::vector<EntryExtras> extras;
        if (FileStatus read = vehicleEntries(vehicle, extras); !read.ok())
            return read;
        for (EntryExtras& entry : extras) {
            if (entry.orphan)
                orphans.push_back({vehicle, std::move(entry)});
        }
    }
    return {};
}

FileStatus ExtrasStore::attachmentPath(const Attachment& attachment, QString& path) const {
    return extras::storedFilePath(attachmentsFolder(), attachment.storedName, attachment.name,
                                  path);
}

} // namespace vantrel
