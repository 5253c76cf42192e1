/*
 * Reads a log's fill marks for the economy, by a fast path where it can. StoredFillMarks takes
 * only the marked keys and, as readTrendsOfFile passes over the log, checks each marked entry's
 * fingerprint. Only when the marks cannot be taken as stored, or a mark is off its entry, does
 * readMarkedTrendsOfFile fall back to readLogFillMarks. That fallback places every extra and then
 * reads the log a second time.
 */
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

// The marked trends read in the log's one pass, when the marks as stored hold (StoredFillMarks).
// Nothing when they do not (the log was changed behind the program's back) or the database is
// absent or cannot be read: readPlacedExtras then places them, or tells why.
std::optional<MarkedTrends> readWithMarksInPlace(const QString& folder, const QString& vehicle,
                                                 const QString& logPath, TrendParts parts) {
    ExtrasStore store;
    store.openForReading(folder);
    std::optional<StoredFillMarks> stored = StoredFillMarks::read(store, vehicle);
    if (!stored)
        return std::nullopt;
    MarkedTrends read;
    read.trends = readTrendsOfFile(
        logPath, stored->marks(),
        [&stored](const char* entries, qint64 count) { stored->check(entries, count); }, parts);
    // A failed read of the log is returned as it is; only a clean pass on which some mark did not
    // hold falls back to placement.
    if (read.trends.status.ok() && !stored->held())
        return std::nullopt;
    if (store.state() == ExtrasStore::State::ReadOnly)
        read.notice = store.message();
    return read;
}

} // namespace

std::optional<StoredFillMarks> StoredFillMarks::read(ExtrasStore& store, const QString& vehicle) {
    // No database means no keys, so held() is true at once and every fill reads as full.
    if (store.state() == ExtrasStore::State::Absent)
        return StoredFillMarks();
    if (store.state() != ExtrasStore::State::Ready && store.state() != ExtrasStore::State::ReadOnly)
        return std::nullopt;
    StoredFillMarks stored;
    if (!store.markedKeys(vehicle, stored.keys_, stored.fills_).ok() ||
        std::any_of(stored.keys_.begin(), stored.keys_.end(), [](const StoredKey& key) {
            // An orphan, a change in progress or an unset number means placement might move a
            // mark, so the stored marks cannot be used as they sit.
            return key.orphan || key.deleting || key.nextFingerprint || key.number < 1;
        }))
        return std::nullopt;
    return stored;
}

FillMarks StoredFillMarks::marks() const {
    FillMarks marks;
    marks.reserve(keys_.size());
    for (std::size_t i = 0; i < keys_.size(); ++i)
        marks.push_back({keys_[i].number, fills_[i]});
    return marks;
}

void StoredFillMarks::check(const char* entries, qint64 count) {
    // Walks the keys in ascending number alongside the pass: with passed_ 100 and count 50, key
    // 120 sits 19 records into `entries`, and key 151 waits for the next chunk.
    for (; checked_ < keys_.size() && keys_[checked_].number <= passed_ + count; ++checked_) {
        const char* entry = entries + (keys_[checked_].number - passed_ - 1) * ServiceRecordLength;
        inPlace_ =
            inPlace_ && entryFingerprint(entry, ServiceRecordLength) == keys_[checked_].fingerprint;
    }
    passed_ += count;
}

StoredFillMarks StoredFillMarks::from(qint64 firstEntry) const {
    StoredFillMarks part = *this;
    // For example, firstEntry 501 gives passed_ 500, so entry 501 is at offset 0 of the part's
    // first chunk.
    part.first_ = part.checked_ = std::size_t(
        std::ranges::lower_bound(keys_, firstEntry, {}, &StoredKey::number) - keys_.begin());
    part.passed_ = firstEntry - 1;
    part.inPlace_ = true;
    return part;
}

bool StoredFillMarks::heldOver(std::span<const StoredFillMarks> parts) const {
    std::size_t next = 0;
    for (const StoredFillMarks& part : parts) {
        // The parts must cover the keys with no gap or overlap: each starts where the one before
        // stopped checking, and the last reaches the end.
        if (!part.inPlace_ || part.first_ != next)
            return false;
        next = part.checked_;
    }
    return next == keys_.size();
}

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
                                    const QString& logPath, TrendParts parts) {
    if (std::optional<MarkedTrends> read = readWithMarksInPlace(folder, vehicle, logPath, parts))
        return std::move(*read);
    LogFillMarks marks = readLogFillMarks(folder, vehicle, logPath);
    return {readTrendsOfFile(logPath, std::move(marks.marks), {}, parts), marks.warning,
            marks.notice};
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
