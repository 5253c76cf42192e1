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
    appendRow(line, cells);
    // Straight to the file when there is one: the text is UTF-8 already.
    if (QIODevice* device = out.device()) {
        out.flush();
        device->write(line);
    } else {
        out << line;
    }
}

void Table::appendRow(QByteArray& line, std::span<const QByteArray> cells) const {
    std::vector<qsizetype> lengths;
    lengths.reserve(cells.size());
    for (const QByteArray& cell : cells)
        lengths.push_back(characters(cell));
    appendCells(line, cells, lengths);
}

void Table::appendCells(QByteArray& line, std::span<const QByteArray> cells,
                        std::span<const qsizetype> lengths) const {
    // The row is written in place: room for every cell at its width or its length, whichever is
    // more, and the blanks between them.
    const qsizetype start = line.size();
    qsizetype room = 1;
    for (std::size_t i = 0; i < cells.size(); ++i)
        room += 2 + std::max(cells[i].size(), i < widths_.size() ? widths_[i] : 0);
    line.resize(start + room);
    char* to = line.data() + start;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            to = std::fill_n(to, 2, ' ');
        const qsizetype width = i < widths_.size() ? widths_[i] : 0;
        const qsizetype fill = std::max(width - lengths[i], qsizetype(0));
        const bool right = i < rightAligned_.size() && rightAligned_[i];
        if (right)
            to = std::fill_n(to, fill, ' ');
        to = std::copy(cells[i].begin(), cells[i].end(), to);
        if (!right && i + 1 < cells.size())
            to = std::fill_n(to, fill, ' ');
    }
    // Empty cells at the end of the row leave no blanks behind the last text.
    const char* const first = line.constData() + start;
    while (to > first && to[-1] == ' ')
        --to;
    *to++ = '\n';
    line.resize(to - line.constData());
}

void Table::writeRowWidening(QTextStream& out, std::span<const QByteArray> cells) {
    measure(cells);
    writeRow(out, cells);
}

} // namespace vantrel::cli
