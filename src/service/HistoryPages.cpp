/*
 * Builds a TablePrintout for the service history from the printout's heading lines and the log's
 * shown entries, then leaves paging and printing to printTablePages.
 */
#include "service/HistoryPages.h"

#include "common/TablePages.h"
#include "history/HistoryLog.h"
#include "history/HistoryText.h"
#include "service/HistoryTableModel.h"

namespace vantrel {

QString printHistoryPages(const HistoryPrintout& printout, QPrinter& printer,
                          const std::function<bool()>& goOn, bool& cancelled) {
    // printout.log must not be null, because it is dereferenced without a check.
    HistoryLog& log = *printout.log;
    TablePrintout table;
    table.what = QStringLiteral("service history");
    table.heading = printout.heading;
    for (int c = 0; c < HistoryColumnCount; ++c)
        table.columns << historyHeading(c);
    table.weights = {4, 7, 14, 9, 7, 10, 9, 7, 5, 18, 9, 11};
    // Shares the window model's alignment, so paper and screen agree.
    table.alignment = &HistoryTableModel::alignmentOf;
    table.rows = [&log](const std::function<FileStatus(const QStringList&)>& row) {
        // Each row's print status is handed back to forEachShown, and its result becomes the
        // result of the rows callback.
        return log.forEachShown([&](qint64 entry, const char* record) {
            QStringList texts;
            for (int c = 0; c < HistoryColumnCount; ++c)
                texts << log.cellText(entry, record, c);
            return row(texts);
        });
    };
    return printTablePages(table, printer, goOn, cancelled);
}

} // namespace vantrel
