#pragma once

#include "trends/FuelEconomy.h"
#include "trends/Units.h"

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <span>

namespace vantrel::cli {

// The rows of the table of fills in UTF-8, made byte by byte: the same texts as fillRowTexts,
// without a QString a cell, for the million rows of a long log. Only the note is words; the
// figures, dates and entry numbers never need quoting in CSV.
class FillRowBytes {
  public:
    // The columns of a table of fills, at most.
    static constexpr std::size_t MostColumns = 10;

    // `csv`: the cells as fields of a CSV line, quoted where they must be.
    explicit FillRowBytes(Units units, bool csv = false);

    // The cells of `fill`, which hold until the next call.
    std::span<const QByteArrayView> cells(const Fill& fill);

    // The most bytes a row takes, with room to spare for the writers below, which write runs of
    // bytes past a row's end: no cell is wider than its longest text or its heading.
    static const qsizetype MostRowBytes;
    // Writes the CSV line of `fill` at `to`, its end of line included; returns its end.
    char* writeCsvLine(char* to, const Fill& fill);
    // Writes the row of `fill` at `to` as a table writes it at columns of `widths` characters,
    // which its wider cells widen first; returns its end, after its end of line.
    char* writeTableRow(char* to, const Fill& fill, std::span<qsizetype> widths);

  private:
    template <typename Cell> void eachCell(const Fill& fill, Cell&& cell);
    // The note of `fill`, taken from its row's texts the first time it is met.
    const QByteArray& note(const Fill& fill);

    Units units_;
    bool csv_;
    int columns_;
    std::array<bool, MostColumns> right_{};
    // Room for the longest figures in every column, the date and the note.
    std::array<char, 4096> bytes_{};
    // The cells of the row being made.
    std::array<QByteArrayView, MostColumns> cells_;
    std::size_t count_ = 0;
    std::array<QByteArray, 6> notes_;
    std::array<qsizetype, 6> noteCharacters_{};
    std::array<bool, 6> noteKnown_{};
};

} // namespace vantrel::cli
