#include "cli/EconomyRows.h"

#include "cli/FixedText.h"
#include "interchange/CsvField.h"
#include "trends/TrendText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace vantrel::cli {

namespace {

// A figure of `Decimals` decimals, as the table's patterns write it; nothing when it is not
// finite, as the table leaves such a figure out.
template <int Decimals, bool Single = false> char* writeFigure(char* to, double value) {
    return std::isfinite(value) ? writeFixedAs<Decimals, Single>(to, value) : to;
}

template <int Decimals, bool Single = false> char* writeDollars(char* to, double value) {
    if (!std::isfinite(value))
        return to;
    *to++ = '$';
    return writeFixedAs<Decimals, Single>(to, value);
}

char* writeTwoDigits(char* to, int value) {
    *to++ = static_cast<char>('0' + value / 10);
    *to++ = static_cast<char>('0' + value % 10);
    return to;
}

char* writeText(char* to, QByteArrayView text) {
    return std::copy(text.begin(), text.end(), to);
}

// "MM/dd/yyyy", or "undated". The day is read off its Julian day by whole-number arithmetic
// (the days of 400-year eras of the Gregorian calendar, from 1 March) instead of QDate's calendar.
char* writeDate(char* to, const Fill& fill) {
    const QDate date = fill.date();
    if (!date.isValid())
        return writeText(to, "undated");
    const qint64 days = date.toJulianDay() - 1721120; // from 1 March of year 0
    const qint64 era = days / 146097;
    const qint64 dayOfEra = days - era * 146097;
    const qint64 yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const qint64 shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = int(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = int(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    const int year = int(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    to = writeTwoDigits(to, month);
    *to++ = '/';
    to = writeTwoDigits(to, day);
    *to++ = '/';
    to = writeTwoDigits(to, year / 100);
    return writeTwoDigits(to, year % 100);
}

char* writeWhole(char* to, qint64 value) {
    return std::to_chars(to, to + 24, value).ptr;
}

double distanceIn(double miles, Units units) {
    return units == Units::Metric ? kilometresOf(miles) : miles;
}

// The most a figure can take in bytes, with its dollar sign, and a note.
constexpr qsizetype MostCellBytes = qsizetype(LongestFixed) + 1;
constexpr qsizetype MostNoteBytes = 1024;

// The bytes the row writers write at once, past the end of a cell's text: a cell and its blanks
// that fit this are placed with whole runs of it, without a call to copy each.
constexpr qsizetype Run = 32;

// Moves the `length` bytes at `to` right by `blanks` and puts blanks before them.
void shiftRight(char* to, qsizetype length, qsizetype blanks) {
    if (length <= Run && blanks <= Run) {
        std::array<char, Run> text;
        std::memcpy(text.data(), to, Run);
        std::memset(to, ' ', Run);
        std::memcpy(to + blanks, text.data(), Run);
    } else {
        std::memmove(to + blanks, to, std::size_t(length));
        std::memset(to, ' ', std::size_t(blanks));
    }
}

void writeBlanks(char* to, qsizetype blanks) {
    std::memset(to, ' ', std::size_t(blanks <= Run ? Run : blanks));
}

} // namespace

FillRowBytes::FillRowBytes(Units units, bool csv)
    : units_(units), csv_(csv), columns_(int(fillHeadings(units).size())) {
    Q_ASSERT(std::size_t(columns_) <= cells_.size());
    for (int column = 0; column < columns_; ++column)
        right_[std::size_t(column)] = isFillFigure(column, units);
}

const QByteArray& FillRowBytes::note(const Fill& fill) {
    const auto kind = static_cast<std::size_t>(fill.note);
    if (!noteKnown_[kind]) {
        const QString text = fillCellText(fill, columns_ - 1, units_);
        notes_[kind] = (csv_ ? csvField(text) : text).toUtf8();
        Q_ASSERT(notes_[kind].size() <= MostNoteBytes);
        noteCharacters_[kind] = text.toUcs4().size();
        noteKnown_[kind] = true;
    }
    return notes_[kind];
}

// Hands each cell of `fill` in turn to `cell(column, write)`, where `write(char* to)` writes the
// cell's text at `to` and returns its end.
template <typename Cell> void FillRowBytes::eachCell(const Fill& fill, Cell&& cell) {
    const bool metric = units_ == Units::Metric;
    int column = 0;
    cell(column++, [&](char* to) { return writeDate(to, fill); });
    cell(column++, [&](char* to) { return writeWhole(to, fill.entryNumber); });
    cell(column++, [&](char* to) {
        return fill.note == FillNote::BlankOdometer
                   ? to
                   : writeFigure<1>(to, distanceIn(fill.odometer_miles, units_));
    });
    const std::optional<float> distance = fill.distance_miles();
    cell(column++, [&](char* to) {
        return distance ? writeFigure<1>(to, distanceIn(*distance, units_)) : to;
    });
    cell(column++, [&](char* to) {
        return writeFigure<2>(to, metric ? litresOf(fill.fuel_gallons) : fill.fuel_gallons);
    });
    const std::optional<float> mpg = fill.economy_mpg();
    if (metric) {
        cell(column++,
             [&](char* to) { return mpg ? writeFigure<1>(to, litresPer100KmOf(*mpg)) : to; });
        cell(column++,
             [&](char* to) { return mpg ? writeFigure<1>(to, kilometresPerLitreOf(*mpg)) : to; });
    } else {
        cell(column++, [&](char* to) { return mpg ? writeFigure<1>(to, *mpg) : to; });
    }
    cell(column++, [&](char* to) { return writeDollars<2, true>(to, fill.fuelCost); });
    const std::optional<float> perMile = fill.fuelCostPerMile();
    cell(column++, [&](char* to) {
        return perMile ? writeDollars<3>(to, metric ? perKilometreOf(*perMile) : *perMile) : to;
    });
    cell(column, [&](char* to) { return writeText(to, note(fill)); });
}

std::span<const QByteArrayView> FillRowBytes::cells(const Fill& fill) {
    count_ = 0;
    char* start = bytes_.data();
    eachCell(fill, [&](int, auto write) {
        char* const end = write(start);
        cells_[count_++] = QByteArrayView(start, end - start);
        start = end;
    });
    return {cells_.data(), count_};
}

// Each column but the note at its longest text, the note and its end of line, and the runs.
const qsizetype FillRowBytes::MostRowBytes =
    qsizetype(MostColumns) * (2 + MostCellBytes) + MostNoteBytes + 2 + 2 * Run;

char* FillRowBytes::writeCsvLine(char* to, const Fill& fill) {
    eachCell(fill, [&](int column, auto write) {
        if (column > 0)
            *to++ = ',';
        to = write(to);
    });
    *to++ = '\r';
    *to++ = '\n';
    return to;
}

char* FillRowBytes::writeTableRow(char* to, const Fill& fill, std::span<qsizetype> widths) {
    char* const start = to;
    const int last = columns_ - 1;
    eachCell(fill, [&](int column, auto write) {
        if (column > 0)
            to = std::fill_n(to, 2, ' ');
        char* const end = write(to);
        // Every text but the note is ASCII: its characters are its bytes.
        const qsizetype length =
            column == last ? noteCharacters_[std::size_t(fill.note)] : qsizetype(end - to);
        qsizetype& width = widths[std::size_t(column)];
        width = std::max(width, length);
        if (column == last) {
            to = end;
        } else if (right_[std::size_t(column)]) {
            shiftRight(to, end - to, width - length);
            to += width;
        } else {
            writeBlanks(end, width - length);
            to += width;
        }
    });
    // Empty cells at the end of the row leave no blanks behind the last text.
    while (to > start && to[-1] == ' ')
        --to;
    *to++ = '\n';
    return to;
}

} // namespace vantrel::cli
