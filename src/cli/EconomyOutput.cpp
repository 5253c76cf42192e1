#include "cli/EconomyOutput.h"

#include "cli/Table.h"
#include "interchange/CsvField.h"
#include "trends/TrendText.h"

#include <QIODevice>

#include <cstring>

namespace vantrel::cli {

namespace {

// The rows are written a mebibyte at a time.
constexpr qsizetype Piece = qsizetype(1) << 20;

// The rows that fix the widths of the table's columns: a tall terminal's screenful.
constexpr std::size_t ScreenRows = 100;

std::vector<QByteArray> utf8(const QStringList& texts) {
    std::vector<QByteArray> cells;
    cells.reserve(static_cast<std::size_t>(texts.size()));
    for (const QString& text : texts)
        cells.push_back(text.toUtf8());
    return cells;
}

} // namespace

EconomyOutput::EconomyOutput(QTextStream& out, Units units, bool csv, std::optional<int> year)
    : out_(out), units_(units), csv_(csv), year_(year), rows_(units, csv),
      bytes_(std::make_unique<char[]>(std::size_t(Piece + FillRowBytes::MostRowBytes))),
      end_(bytes_.get()) {
    if (year) {
        firstDay_ = QDate(*year, 1, 1);
        lastDay_ = QDate(*year, 12, 31);
    }
}

bool EconomyOutput::taken(const Fill& fill) const {
    if (!year_)
        return true;
    const QDate date = fill.date();
    return date.isValid() && date >= firstDay_ && date <= lastDay_;
}

void EconomyOutput::add(std::span<const Fill> fills) {
    if (csv_ && !started_)
        writeCsvHeader();
    for (const Fill& fill : fills) {
        if (!taken(fill))
            continue;
        if (started_) {
            writeRow(fill);
            continue;
        }
        screen_.push_back(fill);
        if (screen_.size() == ScreenRows)
            writeFirstScreen();
    }
}

void EconomyOutput::finish() {
    if (!started_)
        csv_ ? writeCsvHeader() : writeFirstScreen();
    writeOut();
}

void EconomyOutput::writeCsvHeader() {
    const QStringList headings = fillHeadings(units_);
    for (qsizetype i = 0; i < headings.size(); ++i)
        out_ << (i > 0 ? "," : "") << csvField(headings[i]);
    out_ << "\r\n";
    started_ = true;
}

// Fixes the columns' widths by the headings and the first screenful of rows, and writes them.
void EconomyOutput::writeFirstScreen() {
    const QStringList headings = fillHeadings(units_);
    std::vector<bool> right;
    for (int column = 0; column < headings.size(); ++column)
        right.push_back(isFillFigure(column, units_));
    Table table(utf8(headings), right);
    for (const Fill& fill : screen_)
        table.measure(rows_.cells(fill));
    table.writeHeader(out_);
    widths_ = table.widths();
    started_ = true;
    for (const Fill& fill : screen_)
        writeRow(fill);
    screen_ = {};
}

void EconomyOutput::writeRow(const Fill& fill) {
    end_ = csv_ ? rows_.writeCsvLine(end_, fill) : rows_.writeTableRow(end_, fill, widths_);
    if (end_ - bytes_.get() >= Piece)
        writeOut();
}

// Writes the rows made so far, straight to the file when there is one, after what the stream
// holds: the text is UTF-8 already.
void EconomyOutput::writeOut() {
    const QByteArrayView text(bytes_.get(), end_ - bytes_.get());
    if (QIODevice* device = out_.device()) {
        out_.flush();
        device->write(text.data(), text.size());
    } else {
        out_ << text.toByteArray();
    }
    end_ = bytes_.get();
}

} // namespace vantrel::cli
