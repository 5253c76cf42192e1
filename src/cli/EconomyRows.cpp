#include "cli/EconomyRows.h"

#include "cli/FixedText.h"
#include "interchange/CsvField.h"
#include "trends/TrendText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vantrel::cli {

namespace {

// A figure of `decimals` decimals, as the table's patterns write it; nothing when it is not
// finite, as the table leaves such a figure out.
char* writeFigure(char* to, double value, int decimals, bool single = false) {
    return std::isfinite(value) ? writeFixed(to, value, decimals, single) : to;
}

char* writeDollars(char* to, double value, int decimals, bool single = false) {
    if (!std::isfinite(value))
        return to;
    *to++ = '$';
    return writeFixed(to, value, decimals, single);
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

} // namespace

FillRowBytes::FillRowBytes(Units units, bool csv)
    : units_(units), csv_(csv), columns_(int(fillHeadings(units).size())) {
    Q_ASSERT(std::size_t(columns_) <= cells_.size());
}

void FillRowBytes::endCell(char* end) {
    cells_[count_++] = QByteArrayView(start_, end - start_);
    start_ = end;
}

const QByteArray& FillRowBytes::note(const Fill& fill) {
    const auto kind = static_cast<std::size_t>(fill.note);
    if (!noteKnown_[kind]) {
        const QString text = fillCellText(fill, columns_ - 1, units_);
        notes_[kind] = (csv_ ? csvField(text) : text).toUtf8();
        noteKnown_[kind] = true;
    }
    return notes_[kind];
}

std::span<const QByteArrayView> FillRowBytes::cells(const Fill& fill) {
    const bool metric = units_ == Units::Metric;
    count_ = 0;
    start_ = bytes_.data();
    endCell(writeDate(start_, fill));
    endCell(writeWhole(start_, fill.entryNumber));
    endCell(fill.note == FillNote::BlankOdometer
                ? start_
                : writeFigure(start_, distanceIn(fill.odometer_miles, units_), 1));
    const std::optional<float> distance = fill.distance_miles();
    endCell(distance ? writeFigure(start_, distanceIn(*distance, units_), 1) : start_);
    endCell(writeFigure(start_, metric ? litresOf(fill.fuel_gallons) : fill.fuel_gallons, 2));
    const std::optional<float> mpg = fill.economy_mpg();
    if (metric) {
        endCell(mpg ? writeFigure(start_, litresPer100KmOf(*mpg), 1) : start_);
        endCell(mpg ? writeFigure(start_, kilometresPerLitreOf(*mpg), 1) : start_);
    } else {
        endCell(mpg ? writeFigure(start_, *mpg, 1) : start_);
    }
    endCell(writeDollars(start_, fill.fuelCost, 2, true));
    const std::optional<float> perMile = fill.fuelCostPerMile();
    endCell(perMile ? writeDollars(start_, metric ? perKilometreOf(*perMile) : *perMile, 3)
                    : start_);
    endCell(writeText(start_, note(fill)));
    return {cells_.data(), count_};
}

} // namespace vantrel::cli
