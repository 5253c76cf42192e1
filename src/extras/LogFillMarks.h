#pragma once

#include "extras/Placement.h"
#include "records/FillMark.h"
#include "trends/Trends.h"

#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace vantrel {

// The fill marks of a vehicle's log as every reader of its economy takes them.
struct LogFillMarks {
    FillMarks marks;
    // Set when the companion database cannot be read: which file, why, and that the fills are
    // shown as full. Empty whenever there is nothing to tell.
    QString warning;
    // Set when the database was written by a newer version: its marks are used, and this says
    // that they cannot be changed (PlacedExtras::notice). Empty otherwise.
    QString notice;
};

// The fill marks of the log of the vehicle `vehicle` of the records folder `folder`, at
// `logPath`, placed by the fingerprints on the log as it is now and read without the folder lock
// (see readPlacedExtras). A folder without a database has no marks, and none is made; a damaged
// database gives no marks and a warning, and the economy is read as it always was.
LogFillMarks readLogFillMarks(const QString& folder, const QString& vehicle,
                              const QString& logPath);

class ExtrasStore;

// The fill marks of a vehicle's extras as stored, checked on its log as a pass over it goes by:
// every marked extra on its own entry, checked by its fingerprint, and no orphan or change in
// progress among the vehicle's extras. Placement would then leave each mark where it is, as an
// extra on its own entry keeps it whatever becomes of the others, so the notes, tags and
// attachments of the rest need not be read nor the log's other entries fingerprinted.
class StoredFillMarks {
  public:
    // The marks of the vehicle `vehicle` in `store`: none in a folder without a database;
    // nothing when the store cannot be read (damaged) or the marks as stored do not hold, for
    // readLogFillMarks to place them or tell why.
    static std::optional<StoredFillMarks> read(ExtrasStore& store, const QString& vehicle);

    FillMarks marks() const;
    // Checks the marked entries among `count` entries, the next ones of the log.
    void check(const char* entries, qint64 count);
    // After the pass: whether every mark was found on its entry.
    bool held() const { return inPlace_ && checked_ == keys_.size(); }
    // During the pass: whether every mark checked so far was found on its entry.
    bool heldSoFar() const { return inPlace_; }

    // The same marks, to be checked by a pass over the entries from `firstEntry` on: over a
    // part of the log read apart from the parts before it.
    StoredFillMarks from(qint64 firstEntry) const;
    // After passes over parts of the log made with from(), which follow each other from its first
    // entry to its last: whether every mark was found on its entry.
    bool heldOver(std::span<const StoredFillMarks> parts) const;

  private:
    std::vector<StoredKey> keys_;
    std::vector<FillMark> fills_;
    std::size_t first_ = 0; // the first mark the pass checks
    std::size_t checked_ = 0;
    qint64 passed_ = 0;
    bool inPlace_ = true;
};

// The trends of a vehicle's log read with the fill marks of its entries, and the warning and the
// notice of readLogFillMarks.
struct MarkedTrends {
    Trends trends;
    QString warning;
    QString notice;
};

// The marked trends of the log at `logPath`, which is only read: its `parts`.
MarkedTrends readMarkedTrendsOfFile(const QString& folder, const QString& vehicle,
                                    const QString& logPath, TrendParts parts = TrendParts::All);

// The marked trends of the log of the vehicle `vehicle`, found without regard to case and made
// empty when missing, as the summary does; a log that cannot be found is said in the trends'
// status.
MarkedTrends readMarkedTrends(const QString& folder, const QString& vehicle);

} // namespace vantrel
