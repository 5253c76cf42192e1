/*
 * Row helpers that the writers build on. They find or create a vehicle row by case-folded name,
 * and find, refresh or create a live entry row. They also delete an entry row once it holds no
 * extras and drop stored files that no attachment uses. They return raw sqlite Status and open no
 * transaction, so callers wrap them in one.
 */
#include "extras/ExtrasStore.h"

#include "extras/AttachmentFiles.h"
#include "extras/ExtrasStoreSql.h"
#include "records/FileNames.h"

#include <QDir>
#include <QFileInfo>

// The rows every change of the companion database goes through: a vehicle's, an entry's, and the
// stored files nothing refers to any more.

namespace vantrel {

using sqlite::Statement;
using sqlite::Status;

namespace extras {

// An existing name, or a symlink by that name even if it points nowhere, is returned as given.
// Only otherwise is the folder listed, hidden and system entries included, to pick a case variant.
QString resolveIn(const QString& folder, const QString& name) {
    const QDir dir(folder);
    if (QFileInfo::exists(dir.filePath(name)) || QFileInfo(dir.filePath(name)).isSymLink())
        return name;
    return chooseCaseVariant(
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), name);
}

// Parameters are bound in order from index 1; the first failure stops binding and is returned
// without running.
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

} // namespace extras

using extras::run;
using extras::stored;

// Looks up by case-folded name, so "Van" and "VAN" share one row. With make set, a missing vehicle
// is inserted under the given spelling. id is 0 when the vehicle is absent and not made.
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

// Only live entries match. An existing row has its fingerprint overwritten with the given one even
// when make is false.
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

// The row is deleted only with fill 0, an empty note, no tags and no attachments; otherwise
// nothing changes and the call still succeeds.
Status ExtrasStore::dropIfEmpty(qint64 entry) {
    return run(db_,
               "DELETE FROM entry WHERE id = ? AND fill = 0 AND note = '' AND "
               "NOT EXISTS (SELECT 1 FROM tag WHERE tag.entry = entry.id) AND "
               "NOT EXISTS (SELECT 1 FROM attachment WHERE attachment.entry = entry.id)",
               {entry});
}

// Names are collected with the same condition the delete uses, so removed lists exactly the files
// whose rows go. The files on disk are left for removeFiles.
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

} // namespace vantrel
