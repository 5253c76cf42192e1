#pragma once

#include "trends/FuelEconomy.h"
#include "trends/Units.h"

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <span>

namespace vantrel::cli {

// The cells of the rows of the table of fills in UTF-8, made byte by byte: the same texts as
// fillRowTexts, without a QString a cell, for the million rows of a long log. Only the note is
// words; the figures, dates and entry numbers never need quoting in CSV.
class FillRowBytes {
  public:
    // `csv`: the cells as fields of a CSV line, quoted where they must be.
    explicit FillRowBytes(Units units, bool csv = false);

    // The cells of `fill`, which hold until the next call.
    std::span<const QByteArrayView> cells(const Fill& fill);

  private:
    // The note of `fill`, taken from its row's texts the first time it is met.
    const QByteArray& note(const Fill& fill);
    void endCell(char* end);

    Units units_;
    bool csv_;
    int columns_;
    // Room for the longest figures in every column, the date and the note.
    std::array<char, 4096> bytes_;
    char* start_ = nullptr;
    // The cells of the row being made: a table of fills has ten columns at most.
    std::array<QByteArrayView, 10> cells_;
    std::size_t count_ = 0;
    std::array<QByteArray, 6> notes_;
    std::array<bool, 6> noteKnown_{};
};

} // namespace vantrel::cli
