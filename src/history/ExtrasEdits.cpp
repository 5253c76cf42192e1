/*
 * Changes the extras of a log entry. Each change that is keyed to an entry first reads that
 * entry's 102 bytes from the log and takes their fingerprint. It then opens the companion store
 * for writing and settles the extras on the log as it is now. Only then does it run the change, so
 * a missing entry fails before the store is touched.
 */
#include "history/ExtrasEdits.h"

#include "extras/ExtrasStore.h"
#include "extras/Fingerprint.h"
#include "extras/LogChanges.h"
#include "records/Os.h"
#include "records/ServiceRecord.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <functional>

namespace vantrel {

namespace {

// The fingerprint of the entry as it is on disk.
FileStatus fingerprintOf(const QString& logPath, qint64 entry, quint64& fingerprint) {
    // Opened for reading only, and not passed on to child processes.
    const int fd = os::open(QFile::encodeName(logPath).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return fileFailure("read", logPath, errno);
    char record[ServiceRecordLength];
    // Entries are numbered from 1: entry 1 is at offset 0, entry 3 at offset 204.
    const ssize_t got =
        os::readUpTo(fd, record, sizeof record, off_t((entry - 1) * ServiceRecordLength));
    // errno is saved before close, which may overwrite it.
    const int error = errno;
    os::close(fd);
    if (got < 0)
        return fileFailure("read", logPath, error);
    // A short read means the log ends before this entry is whole: the entry lies past the end, or
    // the last record is cut short.
    if (got < ServiceRecordLength)
        return {QStringLiteral("Cannot change the extras of entry %1: %2 holds no such entry")
                    .arg(entry)
                    .arg(logPath)};
    fingerprint = entryFingerprint(record, sizeof record);
    return {};
}

// Runs `change` on the store opened for writing with the extras settled.
FileStatus withStore(const QString& folder, const QString& vehicle, const QString& logPath,
                     const std::function<FileStatus(ExtrasStore&)>& change) {
    ExtrasStore store;
    if (FileStatus opened = store.openForWriting(folder); !opened.ok())
        return opened;
    // A store that opened but can only be read refuses the change with its message, so the
    // database is left as it was.
    if (store.state() == ExtrasStore::State::ReadOnly)
        return {store.message()};
    if (FileStatus settled = settleExtras(store, vehicle, logPath); !settled.ok())
        return settled;
    return change(store);
}

} // namespace

// The tags, fill mark and note are stored in that order; the first failure is returned and the
// later ones are not tried.
FileStatus saveEntryExtras(const QString& folder, const QString& vehicle, const QString& logPath,
                           qint64 entry, const EntryEdit& edit) {
    quint64 fingerprint = 0;
    if (FileStatus read = fingerprintOf(logPath, entry, fingerprint); !read.ok())
        return read;
    return withStore(folder, vehicle, logPath, [&](ExtrasStore& store) {
        if (FileStatus tags = store.setTags(vehicle, entry, fingerprint, edit.tags); !tags.ok())
            return tags;
        if (FileStatus fill = store.setFill(vehicle, entry, fingerprint, edit.fill); !fill.ok())
            return fill;
        return store.setNote(vehicle, entry, fingerprint, edit.note);
    });
}

FileStatus attachReceipt(const QString& folder, const QString& vehicle, const QString& logPath,
                         qint64 entry, const QString& source) {
    quint64 fingerprint = 0;
    if (FileStatus read = fingerprintOf(logPath, entry, fingerprint); !read.ok())
        return read;
    return withStore(folder, vehicle, logPath, [&](ExtrasStore& store) {
        // `added` receives the new attachment, which is not passed back to the caller.
        Attachment added;
        return store.attach(vehicle, entry, fingerprint, source, QFileInfo(source).fileName(),
                            added);
    });
}

// Needs no fingerprint, since the attachment is named by its own number, but the extras are still
// settled first.
FileStatus removeReceipt(const QString& folder, const QString& vehicle, const QString& logPath,
                         qint64 attachment) {
    return withStore(folder, vehicle, logPath,
                     [&](ExtrasStore& store) { return store.detach(attachment); });
}

// Opens the store for reading only and settles nothing.
FileStatus receiptPath(const QString& folder, const Attachment& attachment, QString& path) {
    ExtrasStore store;
    if (FileStatus opened = store.openForReading(folder); !opened.ok())
        return opened;
    return store.attachmentPath(attachment, path);
}

// Each piece is trimmed and empty pieces are dropped, so " oil; ;tires " gives "oil" and "tires".
QStringList tagsOfText(const QString& text) {
    QStringList tags;
    for (const QString& word : text.split(u';')) {
        if (!word.trimmed().isEmpty())
            tags << word.trimmed();
    }
    return tags;
}

} // namespace vantrel
