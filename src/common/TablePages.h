#pragma once

#include "records/RecordFiles.h"

#include <QString>
#include <QStringList>
#include <Qt>

#include <functional>
#include <vector>

class QPrinter;

namespace vantrel {

// A table to print: a heading of lines, then the table's rows under its column headings.
struct TablePrintout {
    // Named in the message when it cannot be printed: "The WHAT could not be printed to …".
    QString what;
    QStringList heading; // the first line is the title
    QStringList columns; // the column headings
    // The share of the page's width each column takes.
    std::vector<double> weights;
    // Where a column's texts stand in their cells.
    std::function<Qt::Alignment(int column)> alignment;
    // Gives `row` the texts of each row in the order shown, stopping at the first status from
    // `row` that is not ok and giving it, or the reason the rows could not be read.
    std::function<FileStatus(const std::function<FileStatus(const QStringList& texts)>& row)> rows;
};

// Prints `printout` onto `printer` as drawing, its text kept as text, in landscape: the heading on
// the first page and the table over as many pages as it takes, its column headings on each.
// Before each new page `goOn` is asked whether to go on; when it says no the print is abandoned
// and `cancelled` set: the printer's job is aborted, and where the printer cannot abort (printing
// into a PDF file) the file it began is removed. Gives the reason when it could not be printed.
QString printTablePages(const TablePrintout& printout, QPrinter& printer,
                        const std::function<bool()>& goOn, bool& cancelled);

} // namespace vantrel
