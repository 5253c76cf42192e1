#pragma once

#include "records/FillMark.h"
#include "trends/Trends.h"

#include <QString>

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

// The trends of a vehicle's log read with the fill marks of its entries, and the warning and the
// notice of readLogFillMarks.
struct MarkedTrends {
    Trends trends;
    QString warning;
    QString notice;
};

// The marked trends of the log at `logPath`, which is only read.
MarkedTrends readMarkedTrendsOfFile(const QString& folder, const QString& vehicle,
                                    const QString& logPath);

// The marked trends of the log of the vehicle `vehicle`, found without regard to case and made
// empty when missing, as the summary does; a log that cannot be found is said in the trends'
// status.
MarkedTrends readMarkedTrends(const QString& folder, const QString& vehicle);

} // namespace vantrel
