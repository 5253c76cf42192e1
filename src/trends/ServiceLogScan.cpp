/*
 * Reads a service log and hands its entries to a callback in blocks of whole entries. The log can
 * come from a file found by vehicle name, a file at a path, a file read in parallel parts, or
 * bytes in memory. Each case passes its raw byte runs through takeBytes, which turns a partial
 * last entry into a zero-padded whole one.
 */
#include "trends/ServiceLogScan.h"

#include "records/ServiceLog.h"
#include "records/ServiceLogSweep.h"
#include "records/ServiceRecord.h"

#include <array>
#include <cstring>

namespace vantrel {

namespace {

// Hands over the whole entries of `bytes`, then a last entry it holds only in part padded with
// zero bytes.
void takeBytes(const char* bytes, qint64 size, const EntryBlock& take) {
    // For example, a run of 250 bytes gives 2 whole entries (204 bytes) and a rest of 46, which is
    // copied into a zeroed 102-byte buffer and handed over as a third entry.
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

} // namespace

FileStatus scanServiceLog(const QString& vehicleName, const EntryBlock& take,
                          const std::function<void(qint64 entries)>& expect) {
    QString path;
    // When the file cannot be found or made, its status is returned and take is never called.
    if (FileStatus status = findServiceFile(vehicleName, path); !status.ok())
        return status;
    return scanServiceFile(path, take, expect);
}

FileStatus scanServiceFile(const QString& path, const EntryBlock& take,
                           const std::function<void(qint64 entries)>& expect) {
    return sweepServiceLog(
        path, [&take](const char* bytes, qint64 size) { takeBytes(bytes, size, take); }, expect);
}

FileStatus scanServiceFileInParts(
    const QString& path, int parts,
    const std::function<void(int part, qint64 firstEntry, const char* entries, qint64 count)>&
        take) {
    return sweepServiceLogInParts(
        path, parts, [&take](int part, qint64 firstEntry, const char* bytes, qint64 size) {
            // Each run the sweep hands over is split on its own, so a partial tail is padded
            // within that run.
            takeBytes(bytes, size, [&](const char* entries, qint64 count) {
                take(part, firstEntry, entries, count);
            });
        });
}

void scanServiceLog(QByteArrayView log, const EntryBlock& take) {
    takeBytes(log.data(), log.size(), take);
}

} // namespace vantrel
