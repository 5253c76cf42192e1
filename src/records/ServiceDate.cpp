/*
 * Reads a stored MM/DD/YY date into a QDate through the compile-time tables of storedDate, from
 * text or straight from the service file's bytes. Both paths treat a Julian day of 0 as "no such
 * date".
 */
#include "records/ServiceDate.h"

namespace vantrel {

namespace {

int digit(QChar c) {
    // Only ASCII '0' to '9' count; other Unicode digits give -1 and reject the date.
    return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : -1;
}

// The number of the two digits at `at`, or -1 when they are not two digits.
int twoDigits(QStringView text, qsizetype at) {
    const int tens = digit(text[at]), ones = digit(text[at + 1]);
    if (tens < 0 || ones < 0)
        return -1;
    return tens * 10 + ones;
}

std::optional<QDate> dateOfJulianDay(qint64 julianDay) {
    // 0 is the value storedDate uses for a date the calendar lacks, never a real day here.
    if (julianDay == 0)
        return std::nullopt;
    return QDate::fromJulianDay(julianDay);
}

} // namespace

std::optional<QDate> serviceDateOf(const QString& storedDate) {
    const QStringView text = QStringView(storedDate).trimmed();
    // " 03/15/95 " trims to eight characters with slashes at 2 and 5, so it passes this test.
    if (text.size() != 8 || text[2] != u'/' || text[5] != u'/')
        return std::nullopt;
    // "03/15/95" gives month 3, day 15 and year 95, which julianDay reads as 1995.
    const int month = twoDigits(text, 0), day = twoDigits(text, 3), year = twoDigits(text, 6);
    if (month < 0 || day < 0 || year < 0)
        return std::nullopt;
    return dateOfJulianDay(storedDate::julianDay(month, day, year));
}

std::optional<QDate> serviceDateOf(QByteArrayView storedBytes) {
    const QByteArrayView text = storedBytes.trimmed();
    if (text.size() != 8)
        return std::nullopt;
    // julianDayOfField checks the digits and slashes itself, so only the length is tested here.
    return dateOfJulianDay(storedDate::julianDayOfField(text.data()));
}

} // namespace vantrel
