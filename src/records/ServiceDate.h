#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QString>

#include <array>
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

// The days before each month in a common year and in a leap year, and the year's length.
inline constexpr int DaysBeforeMonth[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
};

// The Julian day of January 1 of each year the two digits name: 2,440,588 is 01/01/70.
inline constexpr auto FirstDayOfYear = [] {
    std::array<qint64, 100> days{};
    qint64 day = 2'440'588;
    for (int year = 70; year != 70 + 100; ++year) {
        days[std::size_t(year % 100)] = day;
        day += DaysBeforeMonth[year % 4 == 0][12];
    }
    return days;
}();

// The Julian day of `day` `month` `twoDigitYear` by the rule above, or 0 when the calendar lacks
// that day. Of the years 1970 to 2069 every fourth is a leap year, 2000 among them. Looked up in
// tables made when the program is compiled: every entry of a long log is dated through here.
constexpr qint64 julianDay(int month, int day, int twoDigitYear) {
    const int(&before)[13] = DaysBeforeMonth[twoDigitYear % 4 == 0];
    if (month < 1 || month > 12 || day < 1 || day > before[month] - before[month - 1])
        return 0;
    return FirstDayOfYear[std::size_t(twoDigitYear)] + before[month - 1] + day - 1;
}

// The Julian day of a service file's eight date bytes at `field`, read as serviceDateOf reads
// them, or 0 when they are no date. Eight bytes that read hold no blank to trim.
constexpr qint64 julianDayOfField(const char* field) {
    const auto digit = [field](int at) { return unsigned(uchar(field[at])) - unsigned('0'); };
    const unsigned month[2] = {digit(0), digit(1)}, day[2] = {digit(3), digit(4)},
                   year[2] = {digit(6), digit(7)};
    // Tested all at once, without a branch for each byte.
    const bool digits = (month[0] <= 9) & (month[1] <= 9) & (day[0] <= 9) & (day[1] <= 9) &
                        (year[0] <= 9) & (year[1] <= 9);
    if (!digits || field[2] != '/' || field[5] != '/')
        return 0;
    return julianDay(int(month[0] * 10 + month[1]), int(day[0] * 10 + day[1]),
                     int(year[0] * 10 + year[1]));
}

} // namespace storedDate

} // namespace vantrel
