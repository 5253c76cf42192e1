#include "cli/Context.h"

#include "cli/EconomyRows.h"
#include "cli/Folder.h"
#include "cli/LogTrends.h"
#include "cli/Table.h"
#include "interchange/CsvField.h"
#include "trends/TrendText.h"

#include <QIODevice>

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

std::vector<QByteArray> copied(std::span<const QByteArrayView> cells) {
    std::vector<QByteArray> copies;
    copies.reserve(cells.size());
    for (const QByteArrayView cell : cells)
        copies.push_back(cell.toByteArray());
    return copies;
}

void writeCsvLine(QTextStream& out, const QStringList& texts) {
    for (qsizetype i = 0; i < texts.size(); ++i)
        out << (i > 0 ? "," : "") << csvField(texts[i]);
    out << "\r\n";
}

// The rows are written a megabyte at a time.
constexpr qsizetype Piece = 1 << 20;

// Writes the UTF-8 text `bytes` straight to the file when there is one, after what the stream
// holds, and empties `bytes`.
void writeOut(QTextStream& out, QByteArray& bytes) {
    if (QIODevice* device = out.device()) {
        out.flush();
        device->write(bytes);
    } else {
        out << bytes;
    }
    bytes.resize(0);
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
    FillRowBytes rows(units);
    const std::size_t screen = std::min(fills.size(), ScreenRows);
    std::vector<std::vector<QByteArray>> firstRows;
    firstRows.reserve(screen);
    for (std::size_t i = 0; i < screen; ++i) {
        firstRows.push_back(copied(rows.cells(series.fills[fills[i]])));
        table.measure(firstRows.back());
    }
    table.writeHeader(out);
    for (const std::vector<QByteArray>& row : firstRows)
        table.writeRow(out, row);
    QByteArray text;
    text.reserve(Piece + 4096);
    for (std::size_t i = screen; i < fills.size(); ++i) {
        table.appendRowWidening(text, rows.cells(series.fills[fills[i]]));
        if (text.size() >= Piece)
            writeOut(out, text);
    }
    writeOut(out, text);
}

void writeCsv(QTextStream& out, const EconomySeries& series, const std::vector<std::size_t>& fills,
              Units units) {
    writeCsvLine(out, fillHeadings(units));
    FillRowBytes rows(units, true);
    QByteArray text;
    text.reserve(Piece + 4096);
    for (const std::size_t fill : fills) {
        const std::span<const QByteArrayView> cells = rows.cells(series.fills[fill]);
        qsizetype length = 2 + qsizetype(cells.size());
        for (const QByteArrayView cell : cells)
            length += cell.size();
        const qsizetype start = text.size();
        text.resize(start + length);
        char* to = text.data() + start;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i > 0)
                *to++ = ',';
            to = std::copy(cells[i].begin(), cells[i].end(), to);
        }
        *to++ = '\r';
        *to++ = '\n';
        text.resize(to - text.constData());
        if (text.size() >= Piece)
            writeOut(out, text);
    }
    writeOut(out, text);
}

} // namespace

int economyCommand(const Context& context) {
    const FolderNames names;
    const auto name = context.vehicleNamed(names, context.invocation.arguments.at(0));
    if (!name)
        return ExitFailure;
    const Trends trends = readLogTrends(context, names, *name, TrendParts::EconomyOnly);
    if (!trends.status.ok())
        return context.fail(trends.status.error, ExitFailure);
    const Units units = context.invocation.units;
    const std::vector<std::size_t> fills = fillsIn(trends.economy, context.invocation.year);
    if (context.invocation.csv)
        writeCsv(context.out, trends.economy, fills, units);
    else
        writeTable(context.out, trends.economy, fills, units);
    return ExitOk;
}

} // namespace vantrel::cli
