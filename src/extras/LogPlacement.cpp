#include "extras/LogPlacement.h"

#include "extras/Fingerprint.h"
#include "records/Os.h"
#include "records/ServiceLogSweep.h"
#include "records/ServiceRecord.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace vantrel {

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

// Whether every extra sits on its own entry of the log at `logPath`.
FileStatus keysInPlaceOnLog(const std::vector<StoredKey>& keys, const QString& logPath,
                            bool& inPlace) {
    LogEntryReader log;
    if (FileStatus opened = log.open(logPath); !opened.ok())
        return opened;
    inPlace = keysInPlace(keys, log.entries(),
                          [&log](qint64 number) { return entryFingerprintAt(log, number); });
    return log.status();
}

} // namespace

FileStatus placementOnLog(const std::vector<StoredKey>& keys, const QString& logPath,
                          std::optional<Placement>& placement) {
    placement.reset();
    std::vector<quint64> fingerprints;
    if (QFileInfo::exists(logPath)) {
        bool inPlace = false;
        if (FileStatus read = keysInPlaceOnLog(keys, logPath, inPlace); !read.ok() || inPlace)
            return read;
        if (FileStatus read = sweepServiceLog(
                logPath,
                [&](const char* bytes, qint64 size) {
                    for (qint64 at = 0; at + ServiceRecordLength <= size; at += ServiceRecordLength)
                        fingerprints.push_back(entryFingerprint(bytes + at, ServiceRecordLength));
                });
            !read.ok())
            return read;
    }
    placement = placeExtras(fingerprints, keys);
    return {};
}

} // namespace vantrel
