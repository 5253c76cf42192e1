#include "trends/ServiceLogScan.h"

#include "records/MappedSweep.h"
#include "records/Os.h"
#include "records/RecordCount.h"
#include "records/ServiceLog.h"
#include "records/ServiceRecord.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>

namespace vantrel {

namespace {

// Whole entries per read where the log cannot be mapped.
constexpr qint64 BlockEntries = 2570;

FileStatus cannotRead(const QString& path, int error) {
    return {QStringLiteral("Cannot read %1: %2")
                .arg(path, QString::fromLocal8Bit(std::strerror(error)))};
}

// Hands over the whole entries of `bytes`, then a last entry it holds only in part padded with
// zero bytes.
void takeBytes(const char* bytes, qint64 size, const EntryBlock& take) {
    const qint64 whole = size / ServiceRecordLength;
    if (whole > 0)
        take(bytes, whole);
    if (const qint64 rest = size - whole * ServiceRecordLength; rest > 0) {
        std::array<char, ServiceRecordLength> last{};
        std::memcpy(last.data(), bytes + whole * ServiceRecordLength,
                    static_cast<std::size_t>(rest));
        take(last.data(), 1);
    }
}

FileStatus takeByReading(int fd, const QString& path, qint64 size, const EntryBlock& take) {
    QByteArray block(BlockEntries * ServiceRecordLength, Qt::Uninitialized);
    for (qint64 offset = 0; offset < size;) {
        const qint64 want = std::min<qint64>(block.size(), size - offset);
        const ssize_t got = os::readUpTo(fd, block.data(), std::size_t(want), off_t(offset));
        if (got < 0)
            return cannotRead(path, errno);
        takeBytes(block.constData(), got, take);
        if (got < want)
            break;
        offset += got;
    }
    return {};
}

// Hands over the first `size` bytes of `fd`: from a mapping of them, or by reading them where
// they can't be mapped.
FileStatus takeLog(int fd, const QString& path, qint64 size, const EntryBlock& take) {
    if (size == 0)
        return {};
    if (sweepMapped(fd, size, ServiceRecordLength,
                    [&take](const char* bytes, qint64 length) { takeBytes(bytes, length, take); }))
        return {};
    return takeByReading(fd, path, size, take);
}

} // namespace

FileStatus scanServiceLog(const QString& vehicleName, const EntryBlock& take,
                          const std::function<void(qint64 entries)>& expect) {
    QString path;
    if (FileStatus status = findServiceFile(vehicleName, path); !status.ok())
        return status;

    const int fd = os::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return cannotRead(path, errno);
    struct stat status {};
    FileStatus result;
    if (os::fstat(fd, &status) != 0) {
        result = cannotRead(path, errno);
    } else if (!S_ISREG(status.st_mode)) {
        result = {QStringLiteral("Cannot read %1: not a file").arg(path)};
    } else {
        const qint64 count = countRecords(status.st_size, ServiceRecordLength);
        if (expect)
            expect(count);
        result =
            takeLog(fd, path, std::min<qint64>(status.st_size, count * ServiceRecordLength), take);
    }
    os::close(fd);
    return result;
}

void scanServiceLog(QByteArrayView log, const EntryBlock& take) {
    takeBytes(log.data(), log.size(), take);
}

} // namespace vantrel
