#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <vector>

namespace vantrel::cli {

// A table of text written with its columns aligned: two blanks between columns, texts left,
// numbers right, no blanks after the last column.
class Table {
  public:
    // `rightAligned` has one flag per column of `header`.
    Table(QStringList header, std::vector<bool> rightAligned);

    // Makes room for `cells` without keeping them; a table too long to hold is measured row by
    // row, then written row by row.
    void measure(const QStringList& cells);
    void writeHeader(QTextStream& out) const;
    void writeRow(QTextStream& out, const QStringList& cells) const;

  private:
    QStringList header_;
    std::vector<bool> rightAligned_;
    std::vector<qsizetype> widths_;
};

} // namespace vantrel::cli
