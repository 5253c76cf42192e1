#include "extras/LogChanges.h"

#include "extras/Fingerprint.h"
#include "extras/Placement.h"
#include "records/FileNames.h"
#include "records/Os.h"
#include "records/RecordCount.h"
#include "records/ServiceLog.h"
#include "records/ServiceLogSweep.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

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
    if (settle == Settle::Yes)
        step(settleExtras(store_, vehicle, logPath));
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

namespace {

// The entries of a log read a block at a time, only the blocks holding an entry asked for, so that
// checking the entries that carry extras reads little of a long log.
class LogEntryReader {
  public:
    LogEntryReader() = default;
    LogEntryReader(const LogEntryReader&) = delete;
    LogEntryReader& operator=(const LogEntryReader&) = delete;
    ~LogEntryReader() {
        if (fd_ >= 0)
            os::close(fd_);
    }

    FileStatus open(const QString& path) {
        path_ = path;
        fd_ = os::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        struct stat status {};
        if (fd_ < 0 || os::fstat(fd_, &status) != 0)
            return fileFailure("read", path, errno);
        if (!S_ISREG(status.st_mode))
            return {QStringLiteral("Cannot read %1: not a file").arg(path)};
        entries_ = status.st_size / ServiceRecordLength;
        return {};
    }

    // The whole entries of the log.
    qint64 entries() const { return entries_; }
    // Not ok once a read has failed.
    const FileStatus& status() const { return status_; }

    // The 102 bytes of entry `number` (from 1, at most entries()); nothing when they can't be read.
    const char* entry(qint64 number) {
        const qint64 block = (number - 1) / BlockEntries;
        if (block != block_ && !readBlock(block))
            return nullptr;
        return blockBytes_.constData() + ((number - 1) % BlockEntries) * ServiceRecordLength;
    }

  private:
    static constexpr qint64 BlockEntries = 10240;

    bool readBlock(qint64 block) {
        const qint64 first = block * BlockEntries;
        const qint64 size = std::min(BlockEntries, entries_ - first) * ServiceRecordLength;
        blockBytes_.resize(size);
        const ssize_t got = os::readUpTo(fd_, blockBytes_.data(), std::size_t(size),
                                         off_t(first * ServiceRecordLength));
        if (got != size) {
            block_ = -1;
            status_ = got < 0 ? fileFailure("read", path_, errno)
                              : FileStatus{QStringLiteral("Cannot read %1: the file was shortened "
                                                          "while it was being read")
                                               .arg(path_)};
            return false;
        }
        block_ = block;
        return true;
    }

    QString path_;
    int fd_ = -1;
    qint64 entries_ = 0;
    qint64 block_ = -1;
    QByteArray blockBytes_;
    FileStatus status_;
};

// The fingerprint of entry `number` of the log; 0 when it can't be read (the reader's status
// then says why).
quint64 entryFingerprintAt(LogEntryReader& log, qint64 number) {
    const char* entry = log.entry(number);
    return entry == nullptr ? 0 : entryFingerprint(entry, ServiceRecordLength);
}

} // namespace

FileStatus settleExtras(ExtrasStore& store, const QString& vehicle, const QString& logPath) {
    if (store.state() != ExtrasStore::State::Ready)
        return {};
    std::vector<StoredKey> keys;
    if (FileStatus read = store.storedKeys(vehicle, keys); !read.ok() || keys.empty())
        return read;

    std::vector<quint64> fingerprints;
    if (QFileInfo::exists(logPath)) {
        LogEntryReader log;
        if (FileStatus opened = log.open(logPath); !opened.ok())
            return opened;
        if (keysInPlace(keys, log.entries(),
                        [&log](qint64 number) { return entryFingerprintAt(log, number); }))
            return log.status();
        if (!log.status().ok())
            return log.status();
        if (FileStatus read = sweepServiceLog(
                logPath,
                [&](const char* bytes, qint64 size) {
                    for (qint64 at = 0; at + ServiceRecordLength <= size; at += ServiceRecordLength)
                        fingerprints.push_back(entryFingerprint(bytes + at, ServiceRecordLength));
                });
            !read.ok())
            return read;
    }
    const Placement placement = placeExtras(fingerprints, keys);
    if (!placement.changed)
        return {};
    return store.applyPlacement(vehicle, placement);
}

LogChange saveServiceEntry(const QString& vehicle, int fileNum, qint64 entryNumber,
                           const ServiceRecord& entry) {
    const QString logPath = files::nameOf(fileNum);
    const qint64 count = countRecords(files::lengthOf(fileNum), ServiceRecordLength);
    extras::LogChangeSteps steps(vehicle, logPath);
    LogChange change;
    if (entryNumber > count) {
        static_cast<FileStatus&>(change) = writeServiceEntry(fileNum, entryNumber, entry);
        return change;
    }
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
