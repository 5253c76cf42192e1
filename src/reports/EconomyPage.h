#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

QT_BEGIN_NAMESPACE
class QChart;
class QPrinter;
QT_END_NAMESPACE

namespace vantrel {

class FillTableModel;

// What the printed fuel economy report holds: a title, the figures beside the table, the two
// charts as drawn on the screen, and the table of fills.
struct EconomyPrintout {
    QString title;
    std::vector<std::pair<QString, QString>> figures; // caption, text
    const QChart* economy = nullptr;
    const QChart* costs = nullptr;
    const FillTableModel* fills = nullptr;
};

// Prints the report onto `printer` as drawing, its text kept as text: the title, figures and
// charts on the first page and the table of fills after them, over as many pages as it takes.
// Before each new page `goOn` is asked whether to go on; when it says no the print is abandoned
// (see abandonPrint) and `cancelled` set. Gives the reason when it could not be printed.
QString printEconomyPages(const EconomyPrintout& printout, QPrinter& printer,
                          const std::function<bool()>& goOn, bool& cancelled);

} // namespace vantrel
