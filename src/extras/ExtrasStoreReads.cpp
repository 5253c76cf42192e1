/*
 * Reads the companion database's extras for entries and vehicles into plain structures. Each
 * public reader returns an empty, successful result unless the store is Ready or ReadOnly. It then
 * turns the vehicle name into its row id through vehicleId without creating it, so an unknown
 * vehicle also reads as empty. Each query runs through prepare, bind and step, and every call is
 * made only if the Status before it was ok. Any SQLite failure becomes a FileStatus that names the
 * database file. vehicleEntries is the main reader; entryExtras and orphans call it and filter
 * what it returns.
 */
#include "extras/ExtrasStore.h"

#include "extras/AttachmentFiles.h"
#include "extras/ExtrasStoreSql.h"

#include <QHash>

// Reading the extras of entries and vehicles.

namespace vantrel {

namespace {

// Maps the integer fill column back to a mark: 1 is Partial, 2 is Missed, and any other stored
// value, 0 or unexpected, reads back as Full.
FillMark fillMarkOf(qint64 stored) {
    return stored == 1 ? FillMark::Partial : stored == 2 ? FillMark::Missed : FillMark::Full;
}

} // namespace

using extras::loaded;
using sqlite::Statement;
using sqlite::Status;

// Appends one Attachment per row of a query whose single parameter is the key and whose columns
// are id, name, sha256, extension and size, in that order. The name on disk is built from hash and
// extension. out is not cleared, so the caller decides what it starts with.
FileStatus ExtrasStore::readAttachments(const char* sql, qint64 key, std::vector<Attachment>& out) {
    Statement select;
    Status status = db_.prepare(sql, select);
    if (status.ok())
        status = select.bind(1, key);
    // row starts true only so the loop makes its first step; step sets it false when the result
    // ends.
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

// Builds the extras of every entry of the vehicle with three queries, for entries, then their
// tags, then their attachments, joined in memory by entry id.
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
    // A vehicle without a row has no entries: success with an empty list.
    if (vehicleRow == 0)
        return {};

    // Maps an entry's row id to its position in extras, so tag and attachment rows find their
    // entry without a search; index.value is only called after contains.
    QHash<qint64, size_t> index;
    Statement entries;
    // Live entries come first and orphans after, each group in number order; for example live 3
    // and 5, then orphan 4.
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
        entry.fill = fillMarkOf(entries.columnInt(3));
        entry.note = entries.columnText(4);
        entry.orphan = entries.columnInt(5) != 0;
        // Taken before push_back, so extras.size() is the position the entry is about to take.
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
        // Tags arrive sorted by entry and word, so each entry's list is alphabetical; a tag whose
        // entry was not read is skipped.
        if (status.ok() && row && index.contains(tags.columnInt(0)))
            extras[index.value(tags.columnInt(0))].tags << tags.columnText(1);
    }
    Statement files;
    // Only attachments tied to an entry are read here; vehicle documents have a null entry and are
    // read by vehicleExtras. Ordering by id keeps each entry's attachments in id order.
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
    // A failure in any of the three queries empties the whole result, so a caller never sees
    // entries that lack their tags or files.
    if (!status.ok()) {
        extras.clear();
        return failure(status);
    }
    return {};
}

// Reads all entries of the vehicle and keeps the live one with the given number; orphans with that
// number are ignored. With no match, extras stays empty apart from number, and a read failure is
// still returned.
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
    // The note is read only when the vehicle has a row; otherwise it stays empty.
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
    // A successful lookup that gives 0 means there is no such vehicle: empty extras, and no
    // attachment query.
    if (vehicleRow == 0)
        return {};
    // Vehicle documents are the attachments that have no entry.
    return readAttachments(
        "SELECT attachment.id, attachment.name, stored_file.sha256, stored_file.extension, "
        "stored_file.size FROM attachment JOIN stored_file ON stored_file.sha256 = "
        "attachment.sha256 WHERE attachment.vehicle = ? AND attachment.entry IS NULL "
        "ORDER BY attachment.id",
        vehicleRow, extras.documents);
}

// All entries of the vehicle, orphans included, by number, without fill marks.
FileStatus ExtrasStore::storedKeys(const QString& vehicle, std::vector<StoredKey>& keys) {
    return readKeys(vehicle,
                    "SELECT id, number, fingerprint, next_fingerprint, deleting, orphan, fill "
                    "FROM entry WHERE vehicle = ? ORDER BY number",
                    keys, nullptr);
}

// Only entries with something to settle: a nonzero fill, the orphan flag, a pending delete or a
// second fingerprint. fills runs parallel to keys.
FileStatus ExtrasStore::markedKeys(const QString& vehicle, std::vector<StoredKey>& keys,
                                   std::vector<FillMark>& fills) {
    return readKeys(vehicle,
                    "SELECT id, number, fingerprint, next_fingerprint, deleting, orphan, fill "
                    "FROM entry WHERE vehicle = ? AND (fill != 0 OR orphan = 1 OR deleting = 1 "
                    "OR next_fingerprint IS NOT NULL) ORDER BY number",
                    keys, &fills);
}

// Shared reader for both key lists. fills, when given, gets one mark per key at the same index,
// and both lists are emptied on failure.
FileStatus ExtrasStore::readKeys(const QString& vehicle, const char* sql,
                                 std::vector<StoredKey>& keys, std::vector<FillMark>* fills) {
    keys.clear();
    if (fills)
        fills->clear();
    if (state_ != State::Ready && state_ != State::ReadOnly)
        return {};
    qint64 vehicleRow = 0;
    Status status = vehicleId(vehicle, false, vehicleRow);
    Statement select;
    if (status.ok() && vehicleRow != 0) {
        status = db_.prepare(sql, select);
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
            // next_fingerprint may be NULL; then nextFingerprint keeps its default.
            if (!select.columnIsNull(3))
                key.nextFingerprint = loaded(select.columnInt(3));
            key.deleting = select.columnInt(4) != 0;
            key.orphan = select.columnInt(5) != 0;
            keys.push_back(key);
            if (fills)
                fills->push_back(fillMarkOf(select.columnInt(6)));
        }
    }
    if (status.ok())
        return {};
    keys.clear();
    if (fills)
        fills->clear();
    return {QStringLiteral("Cannot read %1: %2").arg(fileName(), status.message)};
}

// found is set only when a live entry of the vehicle has a number of at least `number`; orphans
// don't count. step writes its row flag straight into found. For example, with entries 1 to 4 and
// number 5, found stays false.
FileStatus ExtrasStore::hasEntriesFrom(const QString& vehicle, qint64 number, bool& found) {
    found = false;
    if (state_ != State::Ready && state_ != State::ReadOnly)
        return {};
    qint64 vehicleRow = 0;
    Status status = vehicleId(vehicle, false, vehicleRow);
    Statement select;
    if (status.ok() && vehicleRow != 0) {
        status = db_.prepare(
            "SELECT 1 FROM entry WHERE vehicle = ? AND number >= ? AND orphan = 0 LIMIT 1", select);
        if (status.ok())
            status = select.bind(1, vehicleRow);
        if (status.ok())
            status = select.bind(2, number);
        if (status.ok())
            status = select.step(found);
    }
    return status.ok()
               ? FileStatus{}
               : FileStatus{QStringLiteral("Cannot read %1: %2").arg(fileName(), status.message)};
}

// Names of the vehicles with at least one entry row, sorted by the case-folded name so that letter
// case does not split the order.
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

// Lists the orphaned entries of all vehicles, each paired with its vehicle's name. The first
// failing vehicleEntries read is returned at once, and orphans gathered before it stay in the
// list.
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
    // The name list is complete before any per-vehicle read starts.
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

} // namespace vantrel
