/*
 * Adds and removes the attachments of entries and vehicles. Both kinds go through addAttachment.
 * It copies the source into the Attachments folder before touching the database, makes the
 * database when it is Absent, then in one transaction makes the vehicle (and entry) rows, records
 * the stored file by its sha256 and adds the attachment row. detach deletes the row, lets the
 * entry's row go if nothing else keeps it, and collects stored files nothing refers to. It deletes
 * them from disk only after the commit.
 */
#include "extras/ExtrasStore.h"

#include "extras/AttachmentFiles.h"
#include "extras/ExtrasStoreSql.h"

// Attaching files to entries and vehicles, and removing them.

namespace vantrel {

using extras::run;
using sqlite::Statement;
using sqlite::Status;

FileStatus ExtrasStore::attach(const QString& vehicle, qint64 number, quint64 fingerprint,
                               const QString& source, const QString& name, Attachment& added) {
    return addAttachment(vehicle, number, fingerprint, true, source, name, added);
}

FileStatus ExtrasStore::attachToVehicle(const QString& vehicle, const QString& source,
                                        const QString& name, Attachment& added) {
    // Number and fingerprint are never read here: with toEntry false no entry row is made and the
    // attachment's entry is NULL.
    return addAttachment(vehicle, 0, 0, false, source, name, added);
}

FileStatus ExtrasStore::addAttachment(const QString& vehicle, qint64 number, quint64 fingerprint,
                                      bool toEntry, const QString& source, const QString& name,
                                      Attachment& added) {
    if (FileStatus can = writable(); !can.ok())
        return can;
    extras::StoredContent content;
    // Copying first means a source that cannot be read or stored fails before any database row or
    // file is made.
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
    // lastInsertId follows the attachment insert directly, so it is the new attachment's id.
    if (status.ok())
        added = {db_.lastInsertId(), name, content.fileName(), content.size};
    if (status.ok())
        status = transaction.commit();
    return status.ok() ? FileStatus{} : failed(status);
}

FileStatus ExtrasStore::detach(qint64 attachmentId) {
    if (FileStatus can = writable(); !can.ok())
        return can;
    // An Absent store holds no attachments, so there is nothing to remove and the call succeeds.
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
    // An id with no row gives row false: the delete then removes nothing and detach still
    // succeeds. A vehicle attachment has a NULL entry and leaves every entry alone.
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
    // Files leave the disk only once the commit has succeeded, so a failed transaction leaves no
    // row pointing at a removed file.
    removeFiles(removed);
    return {};
}

FileStatus ExtrasStore::attachmentPath(const Attachment& attachment, QString& path) const {
    return extras::storedFilePath(attachmentsFolder(), attachment.storedName, attachment.name,
                                  path);
}

} // namespace vantrel
