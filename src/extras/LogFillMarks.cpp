#include "extras/LogFillMarks.h"

#include "extras/PlacedExtras.h"
#include "records/ServiceLog.h"

namespace vantrel {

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
