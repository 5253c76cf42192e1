#include "trends/ServiceLogScan.h"

#include "records/RecordCount.h"
#include "records/ServiceLog.h"
#include "records/ServiceRecord.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cstring>

namespace vantrel {

namespace {

// Whole entries per read, as the summary reads them.
constexpr qint64 BlockEntries = 2570;

FileStatus readFailure(const QString& onDisk, const QFile& file) {
    return {QStringLiteral("Cannot read %1: %2").arg(onDisk, file.errorString())};
}

void takePartial(const char* bytes, qint64 size, const EntryBlock& take) {
    std::array<char, ServiceRecordLength> last{};
    std::memcpy(last.data(), bytes, static_cast<std::size_t>(size));
    take(last.data(), 1);
}

} // namespace

FileStatus scanServiceLog(const QString& vehicleName, const EntryBlock& take) {
    const int fileNum = files::freeFile();
    if (FileStatus status = files::open(fileNum, serviceFileName(vehicleName), ServiceRecordLength);
        !status.ok())
        return status;
    const QString onDisk = files::nameOf(fileNum);
    qint64 remaining =
        countRecords(files::lengthOf(fileNum), ServiceRecordLength) * ServiceRecordLength;
    files::close(fileNum);

    QFile file(onDisk);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return readFailure(onDisk, file);
    QByteArray block(BlockEntries * ServiceRecordLength, Qt::Uninitialized);
    qint64 filled = 0; // bytes of an entry that the last read cut short
    while (remaining > 0) {
        const qint64 got =
            file.read(block.data() + filled, std::min(block.size() - filled, remaining));
        if (got < 0)
            return readFailure(onDisk, file);
        if (got == 0)
            break;
        filled += got;
        remaining -= got;
        const qint64 whole = filled / ServiceRecordLength;
        if (whole > 0)
            take(block.constData(), whole);
        filled -= whole * ServiceRecordLength;
        std::memmove(block.data(), block.constData() + whole * ServiceRecordLength,
                     static_cast<std::size_t>(filled));
    }
    if (filled > 0)
        takePartial(block.constData(), filled, take);
    return {};
}

void scanServiceLog(QByteArrayView log, const EntryBlock& take) {
    const qint64 whole = log.size() / ServiceRecordLength;
    if (whole > 0)
        take(log.data(), whole);
    if (const qint64 rest = log.size() - whole * ServiceRecordLength; rest > 0)
        takePartial(log.data() + whole * ServiceRecordLength, rest, take);
}

} // namespace vantrel
