#include "extras/LogFillMarks.h"

#include "extras/PlacedExtras.h"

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
    return result;
}

} // namespace vantrel
