#include "cli/Context.h"
#include "cli/Folder.h"
#include "cli/Output.h"
#include "cli/Table.h"

#include "interchange/LogColumns.h"
#include "records/RecordCount.h"
#include "records/ServiceLog.h"

namespace vantrel::cli {

namespace {

using Row = std::array<QByteArray, LogColumnCount + 1>;

// Entry `number` of the log under the export's columns, after the entry's number, formatted
// from its stored bytes. A last entry that the file holds in part reads its missing bytes as a
// record reads them: texts blank, numbers zero.
Row rowOf(qint64 number, const QByteArray& log) {
    const qint64 at = (number - 1) * ServiceRecordLength;
    const char* record = log.constData() + at;
    QByteArray completed;
    if (log.size() - at < ServiceRecordLength) {
        completed = encodeService(decodeService(QByteArrayView(log).sliced(at)));
        record = completed.constData();
    }
    Row row;
    row[0] = QByteArray::number(number);
    for (std::size_t i = 0; i < LogColumnCount; ++i)
        appendColumnText(row[i + 1], logColumns()[i], record);
    return row;
}

// The log as a table: a column for the entry's number, then the export's columns, the numbers
// right-aligned. The log is measured in a first pass and written in a second, so that a long one
// is never held as text.
void writeTable(QTextStream& out, const QByteArray& log) {
    std::vector<QByteArray> header{"#"};
    std::vector<bool> right{true};
    for (const LogColumn& column : logColumns()) {
        header.emplace_back(column.name);
        right.push_back(column.kind == ColumnKind::Single || column.kind == ColumnKind::Integer);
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
    const auto name = context.vehicleNamed(names, asked);
    if (!name)
        return ExitFailure;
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
