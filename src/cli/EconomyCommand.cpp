#include "cli/Context.h"

#include "cli/Folder.h"
#include "cli/LogTrends.h"
#include "cli/Table.h"
#include "interchange/CsvField.h"
#include "trends/TrendText.h"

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

// The fills as a table: the texts left, the figures right. The rows are measured in a first
// pass and written in a second, so that a long log is never held as text.
void writeTable(QTextStream& out, const EconomySeries& series,
                const std::vector<std::size_t>& fills, Units units) {
    const QStringList headings = fillHeadings(units);
    std::vector<bool> right;
    for (int column = 0; column < headings.size(); ++column)
        right.push_back(isFillFigure(column, units));
    Table table(utf8(headings), right);
    for (const std::size_t fill : fills)
        table.measure(utf8(fillRowTexts(series.fills[fill], units)));
    table.writeHeader(out);
    for (const std::size_t fill : fills)
        table.writeRow(out, utf8(fillRowTexts(series.fills[fill], units)));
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
