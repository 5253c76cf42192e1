/*
 * Reads a vehicle's expense summary while leaving the shared record variables as the summary
 * windows expect them, then shows that summary's texts in a form's labels.
 */
#include "reports/SummaryLabels.h"

#include "records/ProgramState.h"
#include "records/ServiceLog.h"
#include "records/VehicleFile.h"
#include "summary/SummaryText.h"
#include "toolkit/Form.h"
#include "toolkit/Platform.h"

#include <QLabel>

#include <algorithm>
#include <limits>

namespace vantrel {

namespace {

// Reads the last of the `count` entries of `serviceFile` into gService, through the shared file
// number and record number.
void readLastEntry(const QString& serviceFile, qint64 count) {
    // gRecLen and gFileNum are set first, so they hold the service file's values even when nothing
    // is opened: with no entries, or when the open fails.
    gRecLen = ServiceRecordLength;
    gFileNum = static_cast<qint16>(files::freeFile());
    if (count == 0 || !files::open(gFileNum, serviceFile, gRecLen).ok())
        return;
    // gRecNum is capped at the largest qint32, while the read itself uses the full count.
    gRecNum = static_cast<qint32>(std::min<qint64>(count, std::numeric_limits<qint32>::max()));
    QByteArray record;
    if (files::get(gFileNum, count, record).ok())
        gService = decodeService(record);
    files::close(gFileNum);
}

} // namespace

ExpenseSummary summaryForWindows(const QString& vehicleName) {
    VehicleRecord vehicle;
    QString serviceFile;
    ExpenseSummary unread;
    unread.status = readVehicleAndLogName(vehicleName, vehicle, serviceFile);
    if (!unread.status.ok())
        return unread;
    // gVehicle changes only once the vehicle record has been read.
    gVehicle = vehicle;
    ExpenseSummary summary = summarizeServiceLog(serviceFile, purchaseOdometerOf(vehicle.Odometer));
    if (summary.status.ok()) {
        // gRecCount is capped like gRecNum, and it and the last entry are set only when the log
        // was summed.
        gRecCount = static_cast<qint32>(
            std::min<qint64>(summary.EntryCount, std::numeric_limits<qint32>::max()));
        readLastEntry(serviceFile, summary.EntryCount);
    }
    return summary;
}

std::optional<ExpenseSummary> showSummary(Form& form, const QString& vehicleName) {
    ExpenseSummary summary = summaryForWindows(vehicleName);
    if (!summary.status.ok()) {
        SetMousePointer(PointerDefault);
        MsgBox(QStringLiteral("The summary cannot be made.\n") + summary.status.error, MbCritical,
               QStringLiteral("Summary"));
        return std::nullopt;
    }
    for (const SummaryLabelText& row : summaryLabelTexts(summary)) {
        // Rows without text leave their labels as they were.
        if (row.text)
            form.control<QLabel>(row.label)->setText(*row.text);
    }
    form.setCaption(summaryCaption(vehicleName));
    return summary;
}

} // namespace vantrel
