#include "cli/Context.h"

#include "cli/Folder.h"
#include "cli/LogTrends.h"
#include "cli/Table.h"
#include "interchange/CsvField.h"
#include "trends/TrendText.h"

#include <algorithm>
#include <vector>

namespace vantrel::cli {

namespace {

std::vector<QByteArray> utf8(const QStringList& texts) {
    std::vector<QByteArray> cells;
    cells.reserve(static_cast<std::size_t>(texts.size()));
    for (const QString& text : texts)
        cells.push_back(text.toUtf8());
    return cells;
}

void writeCsvLine(QTextStream& out, const QStringList& texts) {
    for (qsizetype i = 0; i < texts.size(); ++i)
        out << (i > 0 ? "," : "") << csvField(texts[i]);
    out << "\r\n";
}

// The rows that fix the widths of the table's columns: a tall terminal's screenful.
constexpr std::size_t ScreenRows = 100;

// The fills as a table: the texts left, the figures right. The columns take the widths of the
// first screenful of rows, and the rows are written as they are made, so that a long log is
// never held as text nor measured whole; a later cell wider than its column widens it from its
// row on.
void writeTable(QTextStream& out, const EconomySeries& series,
                const std::vector<std::size_t>& fills, Units units) {
    const QStringList headings = fillHeadings(units);
    std::vector<bool> right;
    for (int column = 0; column < headings.size(); ++column)
        right.push_back(isFillFigure(column, units));
    Table table(utf8(headings), right);
    const std::size_t screen = std::min(fills.size(), ScreenRows);
    std::vector<std::vector<QByteArray>> firstRows;
    firstRows.reserve(screen);
    for (std::size_t i = 0; i < screen; ++i) {
        firstRows.push_back(utf8(fillRowTexts(series.fills[fills[i]], units)));
        table.measure(firstRows.back());
    }
    table.writeHeader(out);
    for (const std::vector<QByteArray>& row : firstRows)
        table.writeRow(out, row);
    for (std::size_t i = screen; i < fills.size(); ++i)
        table.writeRowWidening(out, utf8(fillRowTexts(series.fills[fills[i]], units)));
}

} // namespace

int economyCommand(const Context& context) {
    const FolderNames names;
    const auto name = context.vehicleNamed(names, context.invocation.arguments.at(0));
    if (!name)
        return ExitFailure;
    const Trends trends = readLogTrends(context, names, *name);
    if (!trends.status.ok())
        return context.fail(trends.status.error, ExitFailure);
    const Units units = context.invocation.units;
    const std::vector<std::size_t> fills = fillsIn(trends.economy, context.invocation.year);
    if (!context.invocation.csv) {
        writeTable(context.out, trends.economy, fills, units);
        return ExitOk;
    }
    writeCsvLine(context.out, fillHeadings(units));
    for (const std::size_t fill : fills)
        writeCsvLine(context.out, fillRowTexts(trends.economy.fills[fill], units));
    return ExitOk;
}

} // namespace vantrel::cli
