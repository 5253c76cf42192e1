#include "records/ServiceDate.h"

namespace vantrel {

namespace {

int digit(QChar c) {
    return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : -1;
}

int digit(char c) {
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

// The number of the two digits at `at`, or -1 when they are not two digits.
template <class Text> int twoDigits(Text text, qsizetype at) {
    const int tens = digit(text[at]), ones = digit(text[at + 1]);
    if (tens < 0 || ones < 0)
        return -1;
    return tens * 10 + ones;
}

// The day `day` of `month` in the Gregorian `year` (1900 to 2099), or nothing when the month has
// no such day. Worked out by integer arithmetic, as QDate would but several times faster, since
// every entry of a long log is dated through here.
std::optional<QDate> calendarDate(int year, int month, int day) {
    static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1)
        return std::nullopt;
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    if (day > Days[month - 1] + (month == 2 && leap ? 1 : 0))
        return std::nullopt;
    // The Julian day number of a Gregorian date (Fliegel and Van Flandern, 1968).
    const int a = (14 - month) / 12;
    const int y = year + 4800 - a;
    const int m = month + 12 * a - 3;
    const qint64 julian = day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
    return QDate::fromJulianDay(julian);
}

template <class Text> std::optional<QDate> dateOf(Text text) {
    if (text.size() != 8 || text[2] != '/' || text[5] != '/')
        return std::nullopt;
    const int month = twoDigits(text, 0), day = twoDigits(text, 3), year = twoDigits(text, 6);
    if (month < 0 || day < 0 || year < 0)
        return std::nullopt;
    return calendarDate(year >= 70 ? 1900 + year : 2000 + year, month, day);
}

} // namespace

std::optional<QDate> serviceDateOf(const QString& storedDate) {
    return dateOf(QStringView(storedDate).trimmed());
}

std::optional<QDate> serviceDateOf(QByteArrayView storedBytes) {
    return dateOf(storedBytes.trimmed());
}

} // namespace vantrel
