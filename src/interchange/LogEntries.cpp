/*
 * Reads the first entries of a service log from disk in blocks and hands them on, making up any
 * entries the file lacks. readBlocks opens the file without waiting, refuses anything but a
 * regular file, and reads at rising offsets until `size` bytes or a short read. forEachLogBlock
 * sizes those blocks in whole entries and keeps the broken tail of the last one. After the file is
 * read, it builds each remaining entry by decoding and re-encoding that tail, then empty bytes.
 * forEachLogEntry splits each block into 102-byte entries.
 */
#include "interchange/LogEntries.h"

#include "records/Os.h"
#include "records/ServiceLog.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace vantrel {

namespace {

// Entries read per block: about a megabyte.
constexpr qint64 BlockEntries = 10240;

} // namespace

FileStatus readBlocks(const QString& name, qint64 size, qint64 blockSize,
                      const std::function<FileStatus(QByteArrayView)>& take) {
    // Without waiting, so that a named pipe is refused below rather than waited on.
    const int fd = os::open(QFile::encodeName(name).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno == ENOENT ? FileStatus{} : fileFailure("read", name, errno);
    struct stat kind {};
    const bool known = os::fstat(fd, &kind) == 0;
    if (!known || !S_ISREG(kind.st_mode)) {
        const FileStatus refused =
            known ? FileStatus{QStringLiteral("Cannot read %1: not a file").arg(name)}
                  : fileFailure("read", name, errno);
        os::close(fd);
        return refused;
    }
    // With `size` zero the block is empty and the loop never runs, so `take` is never called.
    QByteArray block(std::min(blockSize, size), Qt::Uninitialized);
    FileStatus status;
    for (off_t at = 0; at < size && status.ok();) {
        const qint64 wanted = std::min<qint64>(block.size(), size - at);
        const ssize_t got = os::readUpTo(fd, block.data(), size_t(wanted), at);
        if (got < 0) {
            status = fileFailure("read", name, errno);
            break;
        }
        if (got > 0)
            status = take(QByteArrayView(block.constData(), got));
        // A short read means the file has ended; the bytes it got were already handed on.
        if (got < wanted)
            break;
        at += got;
    }
    os::close(fd);
    return status;
}

FileStatus forEachLogBlock(const QString& logName, qint64 count, qint64 blockEntries,
                           const std::function<FileStatus(QByteArrayView)>& take) {
    qint64 seen = 0;
    QByteArray partial;
    FileStatus status = readBlocks(
        logName, count * ServiceRecordLength, blockEntries * ServiceRecordLength,
        [&](QByteArrayView block) -> FileStatus {
            const qint64 whole = block.size() / ServiceRecordLength;
            seen += whole;
            // Only the last block can leave bytes after its whole entries, as a full block is a
            // multiple of the entry length. For count 3 and a 250-byte file, two entries pass and
            // 46 bytes wait in `partial`.
            if (seen < count)
                partial = block.sliced(whole * ServiceRecordLength).toByteArray();
            return whole == 0 ? FileStatus{} : take(block.first(whole * ServiceRecordLength));
        });
    if (status.ok() && seen < count) {
        // The file ends inside the last entries: the first is read as far as it goes.
        QByteArray rest;
        // The first missing entry is decoded from `partial`, each later one from an empty array. A
        // missing file leaves `seen` at zero, so all `count` entries come from here.
        for (; seen < count; ++seen) {
            rest += encodeService(decodeService(partial));
            partial.clear();
        }
        status = take(rest);
    }
    return status;
}

FileStatus forEachLogEntry(const QString& logName, qint64 count,
                           const std::function<FileStatus(const char*)>& take) {
    return forEachLogBlock(logName, count, BlockEntries, [&take](QByteArrayView block) {
        for (qsizetype at = 0; at < block.size(); at += ServiceRecordLength) {
            if (FileStatus taken = take(block.data() + at); !taken.ok())
                return taken;
        }
        return FileStatus{};
    });
}

} // namespace vantrel
