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
#include <system_error>
#include <thread>
#include <vector>

namespace vantrel {

namespace {

// Whole entries per read: about a mebibyte, small enough to stay in the processor's cache between
// the read and its use, large enough that a long log costs few system calls.
constexpr qint64 BlockBytes = (qint64(1) << 20) / ServiceRecordLength * ServiceRecordLength;

using Consume = std::function<void(const char* bytes, qint64 size)>;
using PartConsume =
    std::function<void(int part, qint64 firstEntry, const char* bytes, qint64 size)>;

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

// Reads the bytes of the log from `offset` up to `end` in blocks of whole entries of at most
// `blockBytes`, into `block`, and hands each to `consume`. A log that ends before `end` was
// changed by someone else while it was read: what was handed over is then no log that ever was,
// and the sweep fails.
FileStatus sweepByReading(int fd, const QString& path, qint64 offset, qint64 end, char* block,
                          qint64 blockBytes, const Consume& consume) {
    while (offset < end) {
        const qint64 want = std::min(blockBytes, end - offset);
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

// The entries the open log counts and the bytes that hold them, possibly ending in part of one.
FileStatus measureOpenLog(int fd, const QString& path, qint64& count, qint64& size) {
    struct stat status {};
    if (os::fstat(fd, &status) != 0)
        return fileFailure("read", path, errno);
    if (!S_ISREG(status.st_mode))
        return {QStringLiteral("Cannot read %1: not a file").arg(path)};
    count = countRecords(status.st_size, ServiceRecordLength);
    size = std::min<qint64>(status.st_size, count * ServiceRecordLength);
    return {};
}

FileStatus sweepOpenLog(int fd, const QString& path, const Consume& consume,
                        const std::function<void(qint64 entries)>& expect) {
    qint64 count = 0, size = 0;
    if (FileStatus measured = measureOpenLog(fd, path, count, size); !measured.ok())
        return measured;
    if (expect)
        expect(count);
    thread_local ReadBuffer buffer;
    return sweepByReading(fd, path, 0, size, buffer.take(std::min(size, BlockBytes)), BlockBytes,
                          consume);
}

// The bytes of an open log, as sweepOpenLog, read in parts side by side.
FileStatus sweepOpenLogInParts(int fd, const QString& path, int parts, const PartConsume& consume) {
    qint64 count = 0, size = 0;
    if (FileStatus measured = measureOpenLog(fd, path, count, size); !measured.ok())
        return measured;
    // Parts of a few mebibytes at least: a thread costs more than reading less.
    constexpr qint64 LeastPartEntries = (qint64(4) << 20) / ServiceRecordLength;
    parts = int(std::clamp<qint64>((count + LeastPartEntries - 1) / LeastPartEntries, 1, parts));
    const qint64 perPart = std::max<qint64>(1, (count + parts - 1) / parts);
    std::vector<FileStatus> statuses(static_cast<std::size_t>(parts));
    const auto readPart = [&](int part) {
        const qint64 first = part * perPart;
        // Blocks smaller than a whole sweep's: each part's buffer is new to its thread.
        constexpr qint64 PartBlockBytes =
            BlockBytes / 4 / ServiceRecordLength * ServiceRecordLength;
        const qint64 end = std::min(size, (first + perPart) * ServiceRecordLength);
        const auto block = std::make_unique_for_overwrite<char[]>(std::size_t(PartBlockBytes));
        statuses[std::size_t(part)] = sweepByReading(
            fd, path, first * ServiceRecordLength, end, block.get(), PartBlockBytes,
            [&](const char* bytes, qint64 got) { consume(part, first + 1, bytes, got); });
    };
    std::vector<std::thread> threads;
    for (int part = 1; part < parts && part * perPart < count; ++part) {
        try {
            threads.emplace_back(readPart, part);
        } catch (const std::system_error&) {
            readPart(part); // no thread to be had: read here, after the others
        }
    }
    readPart(0);
    for (std::thread& thread : threads)
        thread.join();
    for (const FileStatus& each : statuses) {
        if (!each.ok())
            return each;
    }
    return {};
}

// Runs `sweep` over the log at `path`, opened for reading only, and closes it.
FileStatus sweepOpened(const QString& path, const std::function<FileStatus(int fd)>& sweep) {
    const int fd = os::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return fileFailure("read", path, errno);
    const FileStatus status = sweep(fd);
    os::close(fd);
    return status;
}

} // namespace

FileStatus sweepServiceLog(const QString& path, const Consume& consume,
                           const std::function<void(qint64 entries)>& expect) {
    return sweepOpened(path, [&](int fd) { return sweepOpenLog(fd, path, consume, expect); });
}

FileStatus sweepServiceLogInParts(const QString& path, int parts, const PartConsume& consume) {
    return sweepOpened(path, [&](int fd) { return sweepOpenLogInParts(fd, path, parts, consume); });
}

} // namespace vantrel
