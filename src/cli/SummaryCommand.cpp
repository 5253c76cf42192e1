#include "cli/Context.h"
#include "cli/Folder.h"

#include "interchange/LogExport.h"
#include "records/RecordFiles.h"
#include "records/ServiceLog.h"
#include "reports/core/SummaryPage.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <algorithm>

namespace vantrel::cli {

namespace {

// The summary of a vehicle that has no log yet. The summary opens the log and so makes it,
// empty; a reading command changes nothing in the records folder, so the summary is made in a
// scratch folder that holds a copy of the vehicle file alone.
ExpenseSummary summaryWithoutLog(const QString& name) {
    ExpenseSummary summary;
    const QTemporaryDir scratch;
    if (!scratch.isValid()) {
        summary.status.error = QStringLiteral("Cannot summarise %1: no scratch folder: %2")
                                   .arg(name, scratch.errorString());
        return summary;
    }
    QFile vehicle(name);
    if (!vehicle.copy(scratch.filePath(QStringLiteral("VEHICLE")))) {
        summary.status.error =
            QStringLiteral("Cannot read %1: %2").arg(name, vehicle.errorString());
        return summary;
    }
    const QString previous = QDir::currentPath();
    QDir::setCurrent(scratch.path());
    summary = ComputeExpenseSummary(QStringLiteral("VEHICLE"));
    files::closeAll();
    QDir::setCurrent(previous);
    return summary;
}

void writePage(QTextStream& out, const SummaryPageText& page) {
    qsizetype captionWidth = 0;
    qsizetype valueWidth = 0;
    for (const SummaryPageText::Row& row : page.rows) {
        if (row.value) {
            captionWidth = std::max(captionWidth, row.caption.trimmed().size());
            valueWidth = std::max(valueWidth, row.value->size());
        }
    }
    out << page.caption << '\n';
    for (const SummaryPageText::Row& row : page.rows) {
        if (!row.value) {
            out << row.caption << '\n';
            continue;
        }
        const QString line = QStringLiteral("  ") +
                             row.caption.trimmed().leftJustified(captionWidth + 2) +
                             row.value->rightJustified(valueWidth);
        // A missing figure leaves its row without a value, and the line without trailing blanks.
        out << (row.value->isEmpty() ? QStringLiteral("  ") + row.caption.trimmed() : line) << '\n';
    }
}

} // namespace

int summaryCommand(const Context& context) {
    const QString& asked = context.invocation.arguments.at(0);
    const FolderNames names;
    const auto name = context.vehicleNamed(names, asked);
    if (!name)
        return ExitFailure;
    const ExpenseSummary summary = names.find(serviceFileName(*name)) ? ComputeExpenseSummary(*name)
                                                                      : summaryWithoutLog(*name);
    files::closeAll();
    if (!summary.status.ok())
        return context.fail(summary.status.error, ExitFailure);
    const SummaryPageText page = summaryPageText(summary, *name);
    if (context.invocation.json) {
        QJsonObject json = summaryJson(summary);
        json.insert(QStringLiteral("vehicle"), *name);
        json.insert(QStringLiteral("caption"), page.caption);
        json.insert(QStringLiteral("closing"),
                    QJsonArray{page.closing[0], page.closing[1], page.closing[2]});
        context.out << QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Indented));
        return ExitOk;
    }
    writePage(context.out, page);
    for (const QString& line : page.closing)
        context.out << line << '\n';
    return ExitOk;
}

} // namespace vantrel::cli
