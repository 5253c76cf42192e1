#include "cli/Context.h"
#include "cli/Folder.h"
#include "cli/Output.h"
#include "cli/Table.h"

#include "interchange/LogColumns.h"
#include "records/RecordCount.h"
#include "records/ServiceLog.h"

namespace vantrel::cli {

namespace {

QStringList rowOf(qint64 number, const QByteArray& log) {
    const qint64 at = (number - 1) * ServiceRecordLength;
    const ServiceRecord entry = decodeService(
        QByteArrayView(log).sliced(at, std::min<qint64>(ServiceRecordLength, log.size() - at)));
    QStringList cells{QString::number(number)};
    for (const QByteArray& text : logRowTexts(entry))
        cells << QString::fromUtf8(text);
    return cells;
}

// The log as a table: a column for the entry's number, then the export's columns. The log is
// measured in a first pass and written in a second, so that a long one is never held as text.
void writeTable(QTextStream& out, const QByteArray& log) {
    QStringList header{QStringLiteral("#")};
    std::vector<bool> right{true};
    for (const char* name : logColumnNames()) {
        header << QString::fromLatin1(name);
        const QLatin1StringView column(name);
        right.push_back(column != QLatin1String("Date") && column != QLatin1String("IsoDate") &&
                        column != QLatin1String("Dealer") && column != QLatin1String("Brand"));
    }
    Table table(header, right);
    const qint64 count = countRecords(log.size(), ServiceRecordLength);
    for (qint64 n = 1; n <= count; ++n)
        table.measure(rowOf(n, log));
    table.writeHeader(out);
    for (qint64 n = 1; n <= count; ++n)
        table.writeRow(out, rowOf(n, log));
}

} // namespace

int logCommand(const Context& context) {
    const QString& asked = context.invocation.arguments.at(0);
    const FolderNames names;
    const auto name = names.findVehicle(asked);
    if (!name)
        return context.fail(QStringLiteral("%1: no such vehicle in %2.").arg(asked, context.folder),
                            ExitFailure);
    if (context.invocation.csv || context.invocation.json)
        return writeExport(context, *name,
                           context.invocation.json ? ExportFormat::Json : ExportFormat::Csv,
                           QString());
    QByteArray log;
    if (const auto logName = names.find(serviceFileName(*name))) {
        const FileRead read = readWholeFile(*logName);
        if (!read.error.isEmpty())
            return context.fail(read.error, ExitFailure);
        log = read.bytes;
    }
    writeTable(context.out, log);
    return ExitOk;
}

} // namespace vantrel::cli
