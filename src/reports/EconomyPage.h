#pragma once

#include <QChart>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

QT_BEGIN_NAMESPACE
class QPrinter;
QT_END_NAMESPACE

namespace vantrel {

class FillTableModel;

// What the printed fuel economy report holds: a title, the figures beside the table, the two
// charts, each laid out at its size, and the table of fills.
struct EconomyPrintout {
    QString title;
    std::vector<std::pair<QString, QString>> figures; // caption, text
    std::unique_ptr<QChart> economy;
    std::unique_ptr<QChart> costs;
    const FillTableModel* fills = nullptr;
};

// Prints the report onto `printer` as drawing, its text kept as text: the title, figures and
// charts on the first page and the table of fills after them, over as many pages as it takes.
// Before each new page `goOn` is asked whether to go on; when it says no the print is abandoned
// (see abandonPrint) and `cancelled` set. Gives the reason when it could not be printed.
QString printEconomyPages(const EconomyPrintout& printout, QPrinter& printer,
                          const std::function<bool()>& goOn, bool& cancelled);

} // namespace vantrel
