#pragma once

#include "extras/ExtrasStore.h"
#include "records/RecordFiles.h"
#include "records/ServiceRecord.h"

#include <QString>
#include <QtGlobal>

namespace vantrel {

// The changes the program makes to a service log, each with the companion database of the
// working folder kept in step, so that an entry's extras stay with it. Every change is made by a
// caller holding the folder lock.
//
// A folder without a database stays one: nothing here makes it. A database that cannot be
// changed (damaged, or written by a newer version) never holds back the log: the log is changed,
// the database is left exactly as it was, and the change says so in extrasWarning. So does a
// database step that fails after the log was changed; the log's own status is the change's.

// The outcome of a change of a log: its FileStatus is the log's own write, as it always was.
struct LogChange : FileStatus {
    // Set when the log was changed but the companion database could not follow: why, and that
    // the extras were not moved with the change. Empty whenever there is nothing to tell.
    QString extrasWarning;
};

// Puts the extras of `vehicle` back on their entries when its log, at `logPath`, was changed by
// something that did not update the database (another program, a restore, a sync, a change cut
// short): when an extra no longer sits on its own entry, every extra is placed again by the
// fingerprints (see placeExtras) and the database re-keyed in one transaction. A missing log has
// no entries. Does nothing unless the store is open for writing and ready.
FileStatus settleExtras(ExtrasStore& store, const QString& vehicle, const QString& logPath);

// Save in Browse: writes `entry` as entry `entryNumber` (from 1) of the service log of `vehicle`,
// open under `fileNum`, and flushes it (see writeServiceEntry). One past the last entry is a new
// entry, which carries no extras yet and leaves the database alone; any other number is a
// correction, which keeps the entry's extras on it. A new entry completes the reminders it
// completes once it is written (see completeRemindersByEntries), the warning saying when they
// could not be.
LogChange saveServiceEntry(const QString& vehicle, int fileNum, qint64 entryNumber,
                           const ServiceRecord& entry);

// Save of a new entry that comes with its extras (vantrel-cli add): appends `entry` as entry
// `entryNumber`, one past the last, of the service log of `vehicle`, open under `fileNum`, as
// saveServiceEntry appends a new entry, with the fill mark, note and tags of `extras` stored
// first (see storeNewEntries), the log's extras settled before: a crash between leaves them an
// orphan, kept, that the entry finds once it is appended. The first extra stored makes the
// database of a folder that has none; an entry without extras needs no database. The reminders
// the entry completes are completed once it is appended, as saveServiceEntry completes them.
LogChange addServiceEntry(const QString& vehicle, int fileNum, qint64 entryNumber,
                          const ServiceRecord& entry, const EntryExtras& extras);

// Delete in Browse: removes entry `entryNumber` of the first `entryCount` entries of the service
// log of `vehicle` (see removeServiceEntry). The entry's extras go with it and those of the
// entries after it move down with their entries.
LogChange deleteServiceEntry(const QString& vehicle, qint64 entryCount, qint64 entryNumber);

// Delete Vehicle: removes the vehicle file and the service log of `vehicle`, each one that can
// be (a file that cannot be removed stays, and its failure is the status), and, once both are
// gone, the vehicle's extras and the stored attachments nothing else refers to. No file may be
// open.
LogChange deleteVehicleFiles(const QString& vehicle);

namespace extras {

// The companion database of the working folder, opened for one change of the log of a vehicle:
// the extras are settled first, then the change's steps are run around the log's own write.
class LogChangeSteps {
  public:
    // Whether the extras are settled on the log at `logPath` first: not for a vehicle whose
    // files are gone; for entries appended, only when extras sit on the places they will take
    // (the log was shortened behind the program's back): the others stay right where they are
    // and are placed by the next read and the next change that moves entries.
    enum class Settle { No, Yes, BeforeAppending };
    LogChangeSteps(const QString& vehicle, const QString& logPath, Settle settle = Settle::Yes);

    // The store to run the steps on; nullptr when the folder has no database or it cannot be
    // changed.
    ExtrasStore* store() { return usable_ ? &store_ : nullptr; }
    // The store to store the extras of new entries in, which makes the database of a folder
    // that has none; nullptr when it cannot be changed.
    ExtrasStore* storeForNewEntries();
    // Notes a step's status: the first failure becomes the warning.
    void step(const FileStatus& status);
    // The warning of a change that needed the database: the reason it could not be changed or a
    // step failed; empty when all went well or the folder has no database.
    QString warning() const;

  private:
    ExtrasStore store_;
    bool usable_ = false;
    QString failure_;
};

} // namespace extras

} // namespace vantrel
