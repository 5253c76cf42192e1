/*
 * Reads the cells of other trackers' files into the stored forms. Dates become the eight-character
 * MM/DD/YY text, and figures are converted to miles, US gallons and price per US gallon as floats.
 * Each reading first tries a fast path for the common exact cell (plainDate, shortDecimal). Other
 * cells fall back to readDateCell or readConvertedCell, which give the reason for a refusal.
 * dayNumberOf turns a stored date back into days since 1970-01-01, reading the two-digit year as
 * 1970 to 2069, the same range plainDate accepts.
 */
#include "interchange/TrackerCells.h"

#include "interchange/CellValues.h"
#include "trends/Units.h"

#include <QDate>

#include <algorithm>

namespace vantrel {

namespace {

bool isDigits(QByteArrayView text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

double same(double value) {
    return value;
}
double milesOfKilometres(double kilometres) {
    return kilometres / KilometresPerMile;
}
double usGallonsOfLitres(double litres) {
    return litres / LitresPerUsGallon;
}
double usGallonsOfImperial(double gallons) {
    return gallons * LitresPerImperialGallon / LitresPerUsGallon;
}
double perUsGallonOfPerLitre(double price) {
    return price * LitresPerUsGallon;
}
double perUsGallonOfPerImperial(double price) {
    return price * LitresPerUsGallon / LitresPerImperialGallon;
}

using Convert = double (*)(double);

// The conversion applied to a value read from the file. Distances, volumes and prices per volume
// follow the file's units; money is always taken as it is. For example, a price of 1.5 per litre
// becomes 1.5 * LitresPerUsGallon per US gallon.
Convert conversionOf(Figure figure, const FileUnits& units) {
    switch (figure) {
    case Figure::Distance:
        return units.distance == Distance::Kilometres ? milesOfKilometres : same;
    case Figure::Volume:
        return units.volume == Volume::Litres            ? usGallonsOfLitres
               : units.volume == Volume::ImperialGallons ? usGallonsOfImperial
                                                         : same;
    case Figure::PricePerVolume:
        return units.volume == Volume::Litres            ? perUsGallonOfPerLitre
               : units.volume == Volume::ImperialGallons ? perUsGallonOfPerImperial
                                                         : same;
    case Figure::Money:
        return same;
    }
    return same;
}

// The value of a number cell that is at most 15 digits with perhaps one decimal mark among
// them, exact in double precision, so that digits over a power of ten is the nearest double to
// it, as from_chars gives it; nothing for any other cell. Most cells are such numbers, and this
// reads them quickly.
std::optional<double> shortDecimal(QByteArrayView cell, TrackerDecimal decimal) {
    // Indexed by the count of digits after the mark, which is at most 15.
    static constexpr double Tens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // Sixteen characters are the most a cell can have: 15 digits and one mark.
    if (cell.isEmpty() || cell.size() > 16)
        return std::nullopt;
    qint64 digits = 0;
    int afterMark = -1;
    for (const char c : cell) {
        // Only the first mark is taken as the decimal mark. A second one reaches the digit test
        // below and refuses the cell, so "1.2.3" falls to the full reading.
        const bool mark = c == '.' || (c == ',' && decimal == TrackerDecimal::PointOrComma);
        if (mark && afterMark < 0) {
            afterMark = 0;
            continue;
        }
        if (c < '0' || c > '9')
            return std::nullopt;
        digits = digits * 10 + (c - '0');
        // Counts the digits after the mark; before the mark afterMark stays -1.
        afterMark += afterMark >= 0 ? 1 : 0;
    }
    // Refuses a cell that is the mark alone, such as "." or ",", and 16 digits without a mark,
    // which may not be exact. For example, "12,50" read with PointOrComma gives digits 1250 and
    // afterMark 2, so 1250 / 100 = 12.5.
    if (cell.size() == (afterMark >= 0 ? 1 : 0) || cell.size() > 15 + (afterMark >= 0 ? 1 : 0))
        return std::nullopt;
    return afterMark > 0 ? double(digits) / Tens[afterMark] : double(digits);
}

// A date of exactly `form`'s ten characters, a real day of 1970 to 2069, as stored; nothing for
// any other cell, which the full reading then reads or refuses with its reason.
std::optional<QByteArray> plainDate(QByteArrayView date, DateForm form) {
    const auto number = [&date](qsizetype at, qsizetype size) {
        int value = 0;
        for (const char c : date.sliced(at, size)) {
            // A non-digit gives -1, which the year or month test below then refuses.
            if (c < '0' || c > '9')
                return -1;
            value = value * 10 + (c - '0');
        }
        return value;
    };
    if (date.size() != 10)
        return std::nullopt;
    const bool ymd = form == DateForm::YearMonthDay;
    const char separator = ymd ? '-' : '.';
    // The separators sit at 4 and 7 in "2024-03-05" and at 2 and 5 in "05.03.2024".
    if (date[ymd ? 4 : 2] != separator || date[ymd ? 7 : 5] != separator)
        return std::nullopt;
    const int year = ymd ? number(0, 4) : number(6, 4);
    const int month = ymd ? number(5, 2) : number(3, 2);
    const int day = ymd ? number(8, 2) : number(0, 2);
    // The years are limited to 1970 to 2069 so that the two-digit year reads back as the same year
    // in dayNumberOf.
    if (year < 1970 || year > 2069 || !QDate::isValid(year, month, day))
        return std::nullopt;
    // For example, 2024-03-05 is stored as "03/05/24".
    const char stored[8] = {char('0' + month / 10),      char('0' + month % 10), '/',
                            char('0' + day / 10),        char('0' + day % 10),   '/',
                            char('0' + year % 100 / 10), char('0' + year % 10)};
    return QByteArray(stored, 8);
}

} // namespace

std::optional<QByteArray> readDateIn(QByteArrayView cell, DateForm form, QString& reason) {
    const QByteArrayView date = cell.trimmed();
    if (auto plain = plainDate(date, form))
        return plain;
    // Whatever follows the first ten characters, such as a time of day.
    const QByteArrayView rest = date.sliced(std::min<qsizetype>(date.size(), 10));
    // A date may be followed only by a blank, a tab or, in the ISO form, a 'T'. Anything else
    // right after the ten characters is refused here with this file's expected form.
    const bool timeFollows = rest.isEmpty() || rest.front() == ' ' || rest.front() == '\t' ||
                             (form == DateForm::YearMonthDay && rest.front() == 'T');
    const QByteArrayView day = date.first(std::min<qsizetype>(date.size(), 10));
    if (form == DateForm::YearMonthDay) {
        if (day.size() == 10 && isDigits(day.first(4)) && day[4] == '-' &&
            isDigits(day.sliced(5, 2)) && day[7] == '-' && isDigits(day.sliced(8)) && timeFollows)
            return readDateCell(date, reason);
        reason = QStringLiteral("not a date (YYYY-MM-DD)");
        return std::nullopt;
    }
    // The day-first form is reordered, so "05.03.2024 10:00" is read as "2024-03-05 10:00".
    if (day.size() == 10 && isDigits(day.first(2)) && day[2] == '.' && isDigits(day.sliced(3, 2)) &&
        day[5] == '.' && isDigits(day.sliced(6)) && timeFollows) {
        // Read as the same date written YYYY-MM-DD, with what follows it.
        QByteArray iso = day.sliced(6).toByteArray();
        iso.append('-').append(day.sliced(3, 2)).append('-').append(day.first(2)).append(rest);
        return readDateCell(iso, reason);
    }
    reason = QStringLiteral("not a date (DD.MM.YYYY)");
    return std::nullopt;
}

std::optional<float> readFigure(QByteArrayView cell, Figure figure, const FileUnits& units,
                                QString& reason) {
    const Convert convert = conversionOf(figure, units);
    if (const auto value = shortDecimal(cell, units.decimal))
        return static_cast<float>(convert(*value));
    // These are comma cells the fast path refused, such as "-3,5", which becomes "-3.5". "1,234.5"
    // and "1,2,3" are refused.
    if (units.decimal == TrackerDecimal::PointOrComma && cell.contains(',')) {
        // A file that groups no digits writes a comma only as the decimal mark.
        if (cell.contains('.') || cell.count(',') > 1) {
            reason = QStringLiteral("not a number");
            return std::nullopt;
        }
        QByteArray pointed = cell.toByteArray();
        pointed.replace(',', '.');
        return readConvertedCell(pointed, convert, reason);
    }
    // Any other cell, such as a signed number or one with more than 15 digits, goes to the full
    // reading unchanged.
    return readConvertedCell(cell, convert, reason);
}

int dayNumberOf(const char* storedDate) {
    const QByteArrayView date(storedDate, 8);
    const int month = date.first(2).toInt();
    const int day = date.sliced(3, 2).toInt();
    const int twoDigits = date.sliced(6, 2).toInt();
    // Two-digit years 70 to 99 are 1900s and 00 to 69 are 2000s, so "03/05/24" is 2024-03-05,
    // counted in days from 1970-01-01.
    const int year = twoDigits >= 70 ? 1900 + twoDigits : 2000 + twoDigits;
    return int(QDate(1970, 1, 1).daysTo(QDate(year, month, day)));
}

} // namespace vantrel
