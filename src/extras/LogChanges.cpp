#include "extras/LogChanges.h"

#include "extras/Fingerprint.h"
#include "extras/LogPlacement.h"
#include "extras/Placement.h"
#include "records/FileNames.h"
#include "records/RecordCount.h"
#include "records/ServiceLog.h"
#include "reminders/EntryCompletions.h"

#include <QDir>

#include <algorithm>

namespace vantrel {

namespace extras {

LogChangeSteps::LogChangeSteps(const QString& vehicle, const QString& logPath, Settle settle) {
    const FileStatus opened = store_.openForWriting(QDir::currentPath());
    if (!opened.ok()) {
        failure_ = opened.error;
        return;
    }
    if (store_.state() != ExtrasStore::State::Ready)
        return;
    usable_ = true;
    // A log changed behind the program's back is settled before this change renumbers anything.
    if (settle == Settle::BeforeAppending) {
        const qint64 count =
            countRecords(std::max<qint64>(files::length(logPath), 0), ServiceRecordLength);
        bool taken = false;
        step(store_.hasEntriesFrom(vehicle, count + 1, taken));
        if (!taken)
            return;
    }
    if (settle != Settle::No)
        step(settleExtras(store_, vehicle, logPath));
}

ExtrasStore* LogChangeSteps::storeForNewEntries() {
    return usable_ || store_.state() == ExtrasStore::State::Absent ? &store_ : nullptr;
}

void LogChangeSteps::step(const FileStatus& status) {
    if (!status.ok() && failure_.isEmpty())
        failure_ = status.error;
}

QString LogChangeSteps::warning() const {
    if (failure_.isEmpty())
        return {};
    return failure_ + QStringLiteral("\nThe notes, marks, tags and attachments of the entries "
                                     "were not changed with the service log.");
}

} // namespace extras

FileStatus settleExtras(ExtrasStore& store, const QString& vehicle, const QString& logPath) {
    if (store.state() != ExtrasStore::State::Ready)
        return {};
    std::vector<StoredKey> keys;
    if (FileStatus read = store.storedKeys(vehicle, keys); !read.ok() || keys.empty())
        return read;
    std::optional<Placement> placement;
    if (FileStatus read = placementOnLog(keys, logPath, placement); !read.ok())
        return read;
    if (!placement || !placement->changed)
        return {};
    return store.applyPlacement(vehicle, *placement);
}

LogChange saveServiceEntry(const QString& vehicle, int fileNum, qint64 entryNumber,
                           const ServiceRecord& entry) {
    LogChange change;
    // A new entry carries no extras and moves none: the database is not needed, and a log
    // changed behind the program's back is placed by the next read and the next change that
    // moves entries, as if the entry had been there all along.
    // The reminders it completes, if any, are read and completed once it is written.
    if (entryNumber > countRecords(files::lengthOf(fileNum), ServiceRecordLength)) {
        static_cast<FileStatus&>(change) = writeServiceEntry(fileNum, entryNumber, entry);
        if (change.ok())
            change.extrasWarning = completeRemindersByEntries(vehicle, {encodeService(entry)});
        return change;
    }
    extras::LogChangeSteps steps(vehicle, files::nameOf(fileNum));
    // The entry's extras take its new fingerprint as a second one before the write and keep
    // only it after: a crash in between finds them by either.
    ExtrasStore* store = steps.store();
    if (store) {
        const QByteArray bytes = encodeService(entry);
        steps.step(store->beginCorrection(vehicle, entryNumber,
                                          entryFingerprint(bytes.constData(), bytes.size())));
    }
    static_cast<FileStatus&>(change) = writeServiceEntry(fileNum, entryNumber, entry);
    if (!change.ok())
        return change;
    if (store)
        steps.step(store->finishCorrection(vehicle, entryNumber));
    change.extrasWarning = steps.warning();
    return change;
}

LogChange addServiceEntry(const QString& vehicle, int fileNum, qint64 entryNumber,
                          const ServiceRecord& entry, const EntryExtras& extras) {
    if (extras.isEmpty())
        return saveServiceEntry(vehicle, fileNum, entryNumber, entry);
    extras::LogChangeSteps steps(vehicle, files::nameOf(fileNum),
                                 extras::LogChangeSteps::Settle::BeforeAppending);
    if (ExtrasStore* store = steps.storeForNewEntries()) {
        EntryExtras added = extras;
        const QByteArray bytes = encodeService(entry);
        added.number = entryNumber;
        added.fingerprint = entryFingerprint(bytes.constData(), bytes.size());
        steps.step(store->storeNewEntries(vehicle, {added}));
    }
    LogChange change;
    static_cast<FileStatus&>(change) = writeServiceEntry(fileNum, entryNumber, entry);
    if (!change.ok())
        return change;
    change.extrasWarning = steps.warning();
    const QString completing = completeRemindersByEntries(vehicle, {encodeService(entry)});
    if (!completing.isEmpty())
        change.extrasWarning += (change.extrasWarning.isEmpty() ? "" : "\n") + completing;
    return change;
}

LogChange deleteServiceEntry(const QString& vehicle, qint64 entryCount, qint64 entryNumber) {
    const QString logName = serviceFileName(vehicle);
    extras::LogChangeSteps steps(vehicle, resolveName(logName));
    ExtrasStore* store = steps.store();
    // Marked before the rewrite: a crash before the rename finds the entry still there and keeps
    // its extras; one after it finds the entry gone and drops them.
    if (store)
        steps.step(store->beginEntryDelete(vehicle, entryNumber));
    LogChange change;
    static_cast<FileStatus&>(change) =
        removeServiceEntry(logName, scratchFileName(vehicle), entryCount, entryNumber);
    if (!change.ok()) {
        if (store)
            store->cancelEntryDelete(vehicle, entryNumber);
        return change;
    }
    if (store)
        steps.step(store->finishEntryDelete(vehicle, entryNumber));
    change.extrasWarning = steps.warning();
    return change;
}

LogChange deleteVehicleFiles(const QString& vehicle) {
    LogChange change;
    // The files go first: a crash before the database follows leaves extras without a vehicle,
    // never a vehicle without its extras. A file that was not there is no failure.
    for (const QString& name : {vehicle, serviceFileName(vehicle)}) {
        const FileStatus removed = files::remove(name);
        if (!removed.ok() && files::exists(name) && change.ok())
            static_cast<FileStatus&>(change) = removed;
    }
    if (!change.ok())
        return change;
    extras::LogChangeSteps steps(vehicle, QString(), extras::LogChangeSteps::Settle::No);
    if (ExtrasStore* store = steps.store())
        steps.step(store->deleteVehicle(vehicle));
    change.extrasWarning = steps.warning();
    return change;
}

} // namespace vantrel
