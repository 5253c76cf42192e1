/*
 * Keeps extras rows on the right entries while a log changes. The correction and deletion marks
 * are single UPDATEs run through changeVehicleRows. It binds the vehicle's row as ?1 and does
 * nothing when the vehicle has no row or the store is Absent. finishEntryDelete, deleteVehicle and
 * applyPlacement each run in one transaction, collect stored files left unused, and delete them
 * from disk only after the commit. Renumbering passes through negative numbers so that the unique
 * index entry_place, on placed rows only, never finds two of them on one number.
 */
#include "extras/ExtrasStore.h"

#include "extras/ExtrasStoreSql.h"

// The steps that keep the extras with their entries as a log changes: corrections, deletions,
// a vehicle deleted, and the placement found at an open.

namespace vantrel {

using extras::run;
using extras::stored;
using sqlite::Status;

// The entry keeps its current fingerprint until finishCorrection; the new one waits in
// next_fingerprint, so a crash between the log write and finishCorrection leaves both on the row.
FileStatus ExtrasStore::beginCorrection(const QString& vehicle, qint64 number,
                                        quint64 newFingerprint) {
    return changeVehicleRows(vehicle,
                             "UPDATE entry SET next_fingerprint = ?3 WHERE vehicle = ?1 AND "
                             "number = ?2 AND orphan = 0",
                             {number, stored(newFingerprint)});
}

// Only a row with a pending fingerprint changes, so a second call finds none and changes nothing.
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

// Unlike beginEntryDelete, no orphan condition: the mark is cleared on every row of the vehicle at
// that number.
FileStatus ExtrasStore::cancelEntryDelete(const QString& vehicle, qint64 number) {
    return changeVehicleRows(
        vehicle, "UPDATE entry SET deleting = 0 WHERE vehicle = ?1 AND number = ?2", {number});
}

FileStatus ExtrasStore::changeVehicleRows(const QString& vehicle, const char* sql,
                                          const std::vector<qint64>& values) {
    // Absent returns the ok status: with no database there is nothing to mark. The single
    // statement commits on its own.
    if (FileStatus can = writable(); !can.ok() || state_ == State::Absent)
        return can;
    qint64 vehicleRow = 0;
    Status status = vehicleId(vehicle, false, vehicleRow);
    if (status.ok() && vehicleRow != 0) {
        // The vehicle's row comes first so the SQL's ?1 is the vehicle, and the values follow as
        // ?2, ?3.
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
        // Besides the entry at `number`, any placed row still marked deleting goes too.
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
        // The schema's ON DELETE CASCADE removes the vehicle's entries, tags, attachments,
        // reminders and completions with it; foreign_keys is turned on by every writing open and
        // by create.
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
    // When the vehicle has no row, vehicleRow stays 0 and every statement below matches nothing.
    if (status.ok())
        status = vehicleId(vehicle, false, vehicleRow);
    // Orphans and dropped rows are handled first; an orphan leaves the unique index, freeing its
    // number for a placed extra.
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
    // Each placed number is written negated and then flipped in one statement, so extras trading
    // places, 2 and 3 say, pass through -3 and -2 and never meet on a positive number.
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

} // namespace vantrel
