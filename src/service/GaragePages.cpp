/*
 * Lays out the garage's rows as a TablePrintout and hands it to printTablePages, which does the
 * paging and drawing, so this file only supplies the heading, the column headings, the column
 * weights, the alignment and the text of each cell.
 */
#include "service/GaragePages.h"

#include "common/TablePages.h"
#include "garage/GarageCells.h"

namespace vantrel {

QString printGaragePages(const std::vector<GarageRow>& rows, const QDate& reckoned,
                         QPrinter& printer, const std::function<bool()>& goOn, bool& cancelled) {
    TablePrintout table;
    table.what = QStringLiteral("garage");
    // One row reads "1 vehicle"; any other count, zero included, takes the plural, as in "3
    // vehicles".
    const QString count = rows.size() == 1 ? QStringLiteral("1 vehicle")
                                           : QStringLiteral("%1 vehicles").arg(rows.size());
    table.heading = {
        QStringLiteral("Garage"),
        QStringLiteral("%1, figures as of %2").arg(count, reckoned.toString(u"MM/dd/yyyy"))};
    for (int c = 0; c < GarageColumnCount; ++c)
        table.columns << garageHeading(c);
    table.weights = {12, 8, 10, 10, 9, 10, 9, 8, 8, 14, 7, 21};
    // Uses the same test as GarageTableModel, so figures stand to the right on paper as they do on
    // screen.
    table.alignment = [](int column) {
        return (garageFigureColumn(column) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    };
    table.rows = [&rows](const std::function<FileStatus(const QStringList&)>& row) {
        for (const GarageRow& vehicle : rows) {
            QStringList texts;
            for (int c = 0; c < GarageColumnCount; ++c)
                texts << garageCellText(vehicle, c);
            // The first row whose printing fails ends the loop and its status is passed back; when
            // every row is done, a default FileStatus is returned.
            if (FileStatus printed = row(texts); !printed.ok())
                return printed;
        }
        return FileStatus{};
    };
    return printTablePages(table, printer, goOn, cancelled);
}

} // namespace vantrel
