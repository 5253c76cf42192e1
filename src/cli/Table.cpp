#include "cli/Table.h"

#include <algorithm>

namespace vantrel::cli {

Table::Table(QStringList header, std::vector<bool> rightAligned)
    : header_(std::move(header)), rightAligned_(std::move(rightAligned)) {
    measure(header_);
}

void Table::measure(const QStringList& cells) {
    widths_.resize(std::max<std::size_t>(widths_.size(), static_cast<std::size_t>(cells.size())));
    for (qsizetype i = 0; i < cells.size(); ++i)
        widths_[static_cast<std::size_t>(i)] =
            std::max(widths_[static_cast<std::size_t>(i)], cells[i].size());
}

void Table::writeHeader(QTextStream& out) const {
    writeRow(out, header_);
}

void Table::writeRow(QTextStream& out, const QStringList& cells) const {
    QString line;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const auto column = static_cast<std::size_t>(i);
        const qsizetype width = column < widths_.size() ? widths_[column] : 0;
        if (i > 0)
            line += QStringLiteral("  ");
        const bool right = column < rightAligned_.size() && rightAligned_[column];
        const bool last = i + 1 == cells.size();
        if (right)
            line += cells[i].rightJustified(width);
        else
            line += last ? cells[i] : cells[i].leftJustified(width);
    }
    out << line << '\n';
}

} // namespace vantrel::cli
