#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QTextStream>

#include <span>
#include <vector>

namespace vantrel::cli {

// A table of UTF-8 texts written with its columns aligned: two blanks between columns, texts
// left, numbers right, no blanks after the last column. Widths count characters, not bytes.
class Table {
  public:
    // `rightAligned` has one flag per column of `header`.
    Table(std::vector<QByteArray> header, std::vector<bool> rightAligned);

    // Makes room for `cells` without keeping them: a table too long to hold is measured row by
    // row, then written row by row.
    void measure(std::span<const QByteArray> cells);
    void measure(std::span<const QByteArrayView> cells);
    void writeHeader(QTextStream& out) const;
    void writeRow(QTextStream& out, std::span<const QByteArray> cells) const;
    // Writes `cells` as they come, for a table written before its last row is made: a cell wider
    // than its column widens the column from this row on.
    void writeRowWidening(QTextStream& out, std::span<const QByteArray> cells);
    // The columns' widths in characters, for a long table written by other means.
    const std::vector<qsizetype>& widths() const { return widths_; }

  private:
    template <typename Cell> void measureCells(std::span<const Cell> cells);

    std::vector<QByteArray> header_;
    std::vector<bool> rightAligned_;
    std::vector<qsizetype> widths_;
};

} // namespace vantrel::cli
