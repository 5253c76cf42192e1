#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QString>

#include <optional>

namespace vantrel {

// The years a stored date can name, by the two-digit-year rule below.
inline constexpr int FirstStoredYear = 1970;
inline constexpr int LastStoredYear = 2069;

// The calendar date of an entry's stored date text, read as MM/DD/YY (blanks around it
// ignored). Two-digit years 70 to 99 are 1970 to 1999 and 00 to 69 are 2000 to 2069. Nothing
// when the text is no such date: another shape, or a day the calendar lacks (02/30/95).
std::optional<QDate> serviceDateOf(const QString& storedDate);

// The same rule on the date field's bytes as the service file holds them, for code that reads
// many entries without decoding their texts.
std::optional<QDate> serviceDateOf(QByteArrayView storedBytes);

namespace storedDate {

// The Julian day of `day` `month` `twoDigitYear` by the rule above, or 0 when the calendar lacks
// that day. Reckoned, not looked up: every entry of a long log is dated through here.
constexpr qint64 julianDay(int month, int day, int twoDigitYear) {
    const int year = twoDigitYear + (twoDigitYear >= 70 ? 1900 : 2000);
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    constexpr int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || day > lengths[month - 1] + (month == 2 && leap))
        return 0;
    // Days from the civil calendar: the year taken to start in March, so that the leap day ends
    // it; Julian day 2,440,588 is 01/01/70.
    const int marchYear = year - (month <= 2);
    const int yearOfEra = marchYear % 400;
    const int dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return qint64(marchYear / 400) * 146'097 + dayOfEra - 719'468 + 2'440'588;
}

// The Julian day of a service file's eight date bytes at `field`, read as serviceDateOf reads
// them, or 0 when they are no date. Eight bytes that read hold no blank to trim.
constexpr qint64 julianDayOfField(const char* field) {
    const auto digit = [field](int at) { return unsigned(uchar(field[at])) - unsigned('0'); };
    const unsigned digits[6] = {digit(0), digit(1), digit(3), digit(4), digit(6), digit(7)};
    for (const unsigned each : digits) {
        if (each > 9)
            return 0;
    }
    if (field[2] != '/' || field[5] != '/')
        return 0;
    return julianDay(int(digits[0] * 10 + digits[1]), int(digits[2] * 10 + digits[3]),
                     int(digits[4] * 10 + digits[5]));
}

} // namespace storedDate

} // namespace vantrel
