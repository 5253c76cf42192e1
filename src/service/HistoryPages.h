#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QPrinter;

namespace vantrel {

class HistoryLog;

// What the printed service history holds: a heading of lines (the vehicle, the period shown, the
// totals and the choice of entries) and the entries shown, in the order shown.
struct HistoryPrintout {
    QStringList heading; // the first line is the title
    HistoryLog* log = nullptr;
};

// Prints the service history onto `printer` as drawing, its text kept as text, in landscape: the
// heading on the first page and the table over as many pages as it takes, its column headings on
// each. Before each new page `goOn` is asked whether to go on; when it says no the print is
// abandoned and `cancelled` set: the printer's job is aborted, and where the printer cannot abort
// (printing into a PDF file) the file it began is removed. Gives the reason when it could not be
// printed.
QString printHistoryPages(const HistoryPrintout& printout, QPrinter& printer,
                          const std::function<bool()>& goOn, bool& cancelled);

} // namespace vantrel
