#include "cli/Table.h"

#include <QIODevice>

#include <algorithm>

namespace vantrel::cli {

namespace {

// The characters of a UTF-8 text: every byte but the continuation bytes.
qsizetype characters(QByteArrayView text) {
    return std::count_if(text.begin(), text.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    });
}

} // namespace

Table::Table(std::vector<QByteArray> header, std::vector<bool> rightAligned)
    : header_(std::move(header)), rightAligned_(std::move(rightAligned)) {
    measure(header_);
}

void Table::measure(std::span<const QByteArray> cells) {
    measureCells(cells);
}

void Table::measure(std::span<const QByteArrayView> cells) {
    measureCells(cells);
}

template <typename Cell> void Table::measureCells(std::span<const Cell> cells) {
    widths_.resize(std::max(widths_.size(), cells.size()));
    for (std::size_t i = 0; i < cells.size(); ++i)
        widths_[i] = std::max(widths_[i], characters(cells[i]));
}

void Table::writeHeader(QTextStream& out) const {
    writeRow(out, header_);
}

void Table::writeRow(QTextStream& out, std::span<const QByteArray> cells) const {
    QByteArray line;
    line.reserve(256);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            line.append(2, ' ');
        const qsizetype width = i < widths_.size() ? widths_[i] : 0;
        const qsizetype fill = width - characters(cells[i]);
        const bool right = i < rightAligned_.size() && rightAligned_[i];
        if (right)
            line.append(fill, ' ');
        line.append(cells[i]);
        if (!right && i + 1 < cells.size())
            line.append(fill, ' ');
    }
    // Empty cells at the end of the row leave no blanks behind the last text.
    while (line.endsWith(' '))
        line.chop(1);
    line.append('\n');
    // Straight to the file when there is one: the text is UTF-8 already.
    if (QIODevice* device = out.device()) {
        out.flush();
        device->write(line);
    } else {
        out << line;
    }
}

void Table::writeRowWidening(QTextStream& out, std::span<const QByteArray> cells) {
    measure(cells);
    writeRow(out, cells);
}

} // namespace vantrel::cli
