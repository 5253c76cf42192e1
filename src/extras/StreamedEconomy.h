#pragma once

#include "records/RecordFiles.h"
#include "trends/FuelEconomy.h"

#include <QString>

#include <functional>
#include <span>

namespace vantrel {

// What became of handing over a log's economy series as the log is read.
struct StreamedEconomy {
    // Whether the fills were handed over. When not, none was: the log's fills are not in
    // odometer order or its marks as stored do not hold, and its series is to be read whole
    // (readMarkedTrendsOfFile).
    bool streamed = false;
    // Not ok when the log could not be read, or was changed between its two passes or during the
    // second, after some fills may have been handed over.
    FileStatus status;
    // As MarkedTrends::notice.
    QString notice;
};

// Hands the economy series of the log of the vehicle `vehicle` of the records folder `folder`, at
// `logPath`, to `take` a block of fills at a time, in order, with the fill marks of its entries,
// without holding the series whole. A first pass over the log makes sure that each fill will be
// final once read: the fills come in odometer order and the marks as stored hold
// (StoredFillMarks). Otherwise nothing is handed over, for the caller to read the series whole.
StreamedEconomy streamMarkedEconomy(const QString& folder, const QString& vehicle,
                                    const QString& logPath,
                                    const std::function<void(std::span<const Fill> fills)>& take);

} // namespace vantrel
