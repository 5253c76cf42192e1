#include "interchange/LogEntries.h"

#include "records/FileNames.h"
#include "records/Os.h"
#include "records/RecordCount.h"
#include "records/ServiceLog.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>

namespace vantrel {

namespace {

// Entries read per block: about a megabyte.
constexpr qint64 BlockEntries = 10240;

} // namespace

FileStatus readBlocks(const QString& name, qint64 blockSize,
                      const std::function<FileStatus(QByteArrayView)>& take) {
    const auto failure = [&name](int error) {
        return FileStatus{QStringLiteral("Cannot read %1: %2")
                              .arg(name, QString::fromLocal8Bit(std::strerror(error)))};
    };
    const int fd = os::open(QFile::encodeName(name).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? FileStatus{} : failure(errno);
    QByteArray block(blockSize, '\0');
    FileStatus status;
    for (off_t at = 0; status.ok();) {
        const ssize_t got = os::readUpTo(fd, block.data(), size_t(blockSize), at);
        if (got < 0) {
            status = failure(errno);
            break;
        }
        if (got == 0)
            break;
        status = take(QByteArrayView(block.constData(), got));
        at += got;
    }
    os::close(fd);
    return status;
}

FileStatus forEachLogEntry(const QString& logName, qint64 count,
                           const std::function<FileStatus(const char*)>& take) {
    qint64 seen = 0;
    QByteArray partial;
    FileStatus status = readBlocks(
        logName, BlockEntries * ServiceRecordLength, [&](QByteArrayView block) -> FileStatus {
            qsizetype at = 0;
            for (; at + ServiceRecordLength <= block.size() && seen < count;
                 at += ServiceRecordLength, ++seen) {
                if (FileStatus taken = take(block.constData() + at); !taken.ok())
                    return taken;
            }
            if (seen < count)
                partial = block.sliced(at).toByteArray();
            return {};
        });
    for (; status.ok() && seen < count; ++seen) {
        status = take(encodeService(decodeService(partial)).constData());
        partial.clear();
    }
    return status;
}

FileStatus forEachEntryOf(const QString& vehicleName,
                          const std::function<FileStatus(const char*)>& take) {
    const QString logName = resolveName(serviceFileName(vehicleName));
    return forEachLogEntry(logName, countRecords(files::length(logName), ServiceRecordLength),
                           take);
}

} // namespace vantrel
