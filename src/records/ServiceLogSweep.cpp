#include "records/ServiceLogSweep.h"

#include "records/Os.h"
#include "records/RecordCount.h"
#include "records/ServiceRecord.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>

namespace vantrel {

namespace {

// Whole entries per read: about a mebibyte, small enough to stay in the processor's cache between
// the read and its use, large enough that a long log costs few system calls.
constexpr qint64 BlockBytes = (qint64(1) << 20) / ServiceRecordLength * ServiceRecordLength;

using Consume = std::function<void(const char* bytes, qint64 size)>;

// The buffer the log is read into, kept from one sweep to the next on the same thread so that
// reading a log costs no allocation and no page faults once the buffer has been used.
class ReadBuffer {
  public:
    char* take(qint64 size) {
        if (size > capacity_) {
            bytes_ = std::make_unique_for_overwrite<char[]>(std::size_t(size));
            capacity_ = size;
        }
        return bytes_.get();
    }

  private:
    std::unique_ptr<char[]> bytes_;
    qint64 capacity_ = 0;
};

// Reads the first `size` bytes of the log in blocks of whole entries and hands each to
// `consume`. A log that ends before `size` was changed by someone else while it was read: what
// was handed over is then no log that ever was, and the sweep fails.
FileStatus sweepByReading(int fd, const QString& path, qint64 size, const Consume& consume) {
    thread_local ReadBuffer buffer;
    char* block = buffer.take(std::min(size, BlockBytes));
    for (qint64 offset = 0; offset < size;) {
        const qint64 want = std::min(BlockBytes, size - offset);
        const ssize_t got = os::readUpTo(fd, block, std::size_t(want), off_t(offset));
        if (got < 0)
            return fileFailure("read", path, errno);
        if (got < want)
            return {QStringLiteral("Cannot read %1: the file was shortened while it was being read")
                        .arg(path)};
        consume(block, got);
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
