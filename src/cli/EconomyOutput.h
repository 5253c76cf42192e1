#pragma once

#include "cli/EconomyRows.h"
#include "trends/FuelEconomy.h"
#include "trends/Units.h"

#include <QDate>
#include <QTextStream>

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace vantrel::cli {

// The table of fills, or its CSV lines, written as the fills come a block at a time, so that a
// long log's rows are never held as text nor measured whole. The table's columns take the widths
// of the first screenful of rows; a later cell wider than its column widens it from its row on.
class EconomyOutput {
  public:
    // The rows of the fills dated in `year`, or of every fill.
    EconomyOutput(QTextStream& out, Units units, bool csv, std::optional<int> year);

    // Writes the rows of `fills`, the next ones in the series.
    void add(std::span<const Fill> fills);
    // Writes what is left: a table of less than a screenful is written whole here.
    void finish();

  private:
    bool taken(const Fill& fill) const;
    void writeCsvHeader();
    void writeFirstScreen();
    void writeRow(const Fill& fill);
    void writeOut();

    QTextStream& out_;
    Units units_;
    bool csv_;
    std::optional<int> year_;
    QDate firstDay_, lastDay_;
    FillRowBytes rows_;
    // The first screenful of a table, held until it has fixed the columns' widths.
    std::vector<Fill> screen_;
    bool started_ = false; // the heading is written
    std::vector<qsizetype> widths_;
    std::unique_ptr<char[]> bytes_; // the rows written since the last writeOut()
    char* end_ = nullptr;
};

} // namespace vantrel::cli
