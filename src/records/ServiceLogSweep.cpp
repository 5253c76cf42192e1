#include "records/ServiceLogSweep.h"

#include "records/MappedSweep.h"
#include "records/Os.h"
#include "records/RecordCount.h"
#include "records/ServiceRecord.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace vantrel {

namespace {

// Whole entries per read where the log can't be mapped: a quarter of a mebibyte, small enough to
// stay in the processor's cache between the read and its use, large enough that a log costs few
// system calls.
constexpr qint64 BlockEntries = 2570;

using Consume = std::function<void(const char* bytes, qint64 size)>;

FileStatus sweepByReading(int fd, const QString& path, qint64 size, const Consume& consume) {
    QByteArray block(BlockEntries * ServiceRecordLength, Qt::Uninitialized);
    for (qint64 offset = 0; offset < size;) {
        const qint64 want = std::min<qint64>(block.size(), size - offset);
        const ssize_t got = os::readUpTo(fd, block.data(), std::size_t(want), off_t(offset));
        if (got < 0)
            return fileFailure("read", path, errno);
        consume(block.constData(), got);
        if (got < want)
            break;
        offset += got;
    }
    return {};
}

FileStatus sweepOpenLog(int fd, const QString& path, const Consume& consume,
                        const std::function<void(qint64 entries)>& expect) {
    struct stat status {};
    if (os::fstat(fd, &status) != 0)
        return fileFailure("read", path, errno);
    if (!S_ISREG(status.st_mode))
        return {QStringLiteral("Cannot read %1: not a file").arg(path)};
    const qint64 count = countRecords(status.st_size, ServiceRecordLength);
    if (expect)
        expect(count);
    const qint64 size = std::min<qint64>(status.st_size, count * ServiceRecordLength);
    if (size == 0 || sweepMapped(fd, size, ServiceRecordLength, consume))
        return {};
    return sweepByReading(fd, path, size, consume);
}

} // namespace

FileStatus sweepServiceLog(const QString& path, const Consume& consume,
                           const std::function<void(qint64 entries)>& expect) {
    const int fd = os::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return fileFailure("read", path, errno);
    const FileStatus status = sweepOpenLog(fd, path, consume, expect);
    os::close(fd);
    return status;
}

} // namespace vantrel
