/*
 * Exports the rows the history log shows as CSV: a heading row, then one row per entry from
 * HistoryLog::forEachShown in shown order, each field passed through csvField. The first failed
 * write ends the export, and its status is returned.
 */
#include "history/HistoryCsv.h"

#include "history/HistoryLog.h"
#include "history/HistoryText.h"
#include "interchange/CsvField.h"

#include <QStringList>

namespace vantrel {

namespace {

FileStatus writeLine(QIODevice& out, const QStringList& fields) {
    // A short write counts as a failure, so a partly written line is reported.
    const QByteArray line = fields.join(u',').toUtf8() + "\r\n";
    if (out.write(line) != line.size())
        return {QStringLiteral("Cannot write the CSV file: %1").arg(out.errorString())};
    return {};
}

} // namespace

FileStatus writeHistoryCsv(HistoryLog& log, QIODevice& out) {
    QStringList headings;
    for (int column = 0; column < HistoryColumnCount; ++column)
        headings << csvField(historyHeading(column));
    if (FileStatus written = writeLine(out, headings); !written.ok())
        return written;
    return log.forEachShown([&](qint64 entry, const char* record) {
        QStringList fields;
        const EntryExtras* extras = log.extrasOf(entry);
        for (int column = 0; column < HistoryColumnCount; ++column)
            fields << csvField(column == ColNote && extras
                                   ? extras->note
                                   : historyCellText(record, extras, entry, column));
        return writeLine(out, fields);
    });
}

} // namespace vantrel
