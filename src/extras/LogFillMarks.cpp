#include "extras/LogFillMarks.h"

#include "extras/ExtrasStore.h"
#include "extras/Fingerprint.h"
#include "extras/PlacedExtras.h"
#include "records/ServiceLog.h"
#include "records/ServiceRecord.h"

#include <algorithm>
#include <optional>

namespace vantrel {

namespace {

// The marked trends read in the log's one pass, when the marks as stored hold: every marked
// extra on its own entry, checked by its fingerprint as the pass goes by, and no orphan or change
// in progress among the vehicle's extras. Placement would then leave each mark where it is, as an
// extra on its own entry keeps it whatever becomes of the others, so the notes, tags and
// attachments of the rest need not be read nor the log's other entries fingerprinted. Nothing
// when the marks do not hold (the log was changed behind the program's back) or the database is
// absent or cannot be read: readPlacedExtras then places them, or tells why.
std::optional<MarkedTrends> readWithMarksInPlace(const QString& folder, const QString& vehicle,
                                                 const QString& logPath) {
    ExtrasStore store;
    store.openForReading(folder);
    if (store.state() != ExtrasStore::State::Ready && store.state() != ExtrasStore::State::ReadOnly)
        return std::nullopt;
    std::vector<StoredKey> keys;
    std::vector<FillMark> fills;
    if (!store.markedKeys(vehicle, keys, fills).ok() ||
        std::any_of(keys.begin(), keys.end(), [](const StoredKey& key) {
            return key.orphan || key.deleting || key.nextFingerprint || key.number < 1;
        }))
        return std::nullopt;
    FillMarks marks;
    marks.reserve(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        marks.push_back({keys[i].number, fills[i]});

    std::size_t checked = 0;
    qint64 passed = 0;
    bool inPlace = true;
    MarkedTrends read;
    read.trends =
        readTrendsOfFile(logPath, std::move(marks), [&](const char* entries, qint64 count) {
            for (; checked < keys.size() && keys[checked].number <= passed + count; ++checked) {
                const char* entry =
                    entries + (keys[checked].number - passed - 1) * ServiceRecordLength;
                inPlace = inPlace &&
                          entryFingerprint(entry, ServiceRecordLength) == keys[checked].fingerprint;
            }
            passed += count;
        });
    if (read.trends.status.ok() && (!inPlace || checked != keys.size()))
        return std::nullopt;
    if (store.state() == ExtrasStore::State::ReadOnly)
        read.notice = store.message();
    return read;
}

} // namespace

LogFillMarks readLogFillMarks(const QString& folder, const QString& vehicle,
                              const QString& logPath) {
    const PlacedExtras extras = readPlacedExtras(folder, vehicle, logPath);
    LogFillMarks result;
    if (!extras.status.ok()) {
        result.warning =
            QStringLiteral("%1. The fills are shown as full.").arg(extras.status.error);
        return result;
    }
    result.marks = fillMarksOf(extras);
    result.notice = extras.notice;
    return result;
}

MarkedTrends readMarkedTrendsOfFile(const QString& folder, const QString& vehicle,
                                    const QString& logPath) {
    if (std::optional<MarkedTrends> read = readWithMarksInPlace(folder, vehicle, logPath))
        return std::move(*read);
    LogFillMarks marks = readLogFillMarks(folder, vehicle, logPath);
    return {readTrendsOfFile(logPath, std::move(marks.marks)), marks.warning, marks.notice};
}

MarkedTrends readMarkedTrends(const QString& folder, const QString& vehicle) {
    QString log;
    if (FileStatus found = findServiceFile(vehicle, log); !found.ok()) {
        MarkedTrends none;
        none.trends.status = found;
        return none;
    }
    return readMarkedTrendsOfFile(folder, vehicle, log);
}

} // namespace vantrel
