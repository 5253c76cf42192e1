#include "records/ServiceDate.h"

#include <array>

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

// For each year that two digits name (70 to 99 the 1900s, 00 to 69 the 2000s) and each of its
// months: the Julian day of the month's first day and the month's length. Every entry of a long
// log is dated through here, and a look-up is several times faster than the calendar's reckoning.
struct MonthTable {
    std::array<std::array<qint64, 12>, 100> first{};
    std::array<std::array<int, 12>, 100> length{};
};

const MonthTable& monthTable() {
    static const MonthTable table = [] {
        MonthTable made;
        for (int year = 0; year < 100; ++year) {
            for (int month = 1; month <= 12; ++month) {
                const QDate first(year >= 70 ? 1900 + year : 2000 + year, month, 1);
                made.first[year][month - 1] = first.toJulianDay();
                made.length[year][month - 1] = first.daysInMonth();
            }
        }
        return made;
    }();
    return table;
}

template <class Text> std::optional<QDate> dateOf(Text text) {
    if (text.size() != 8 || text[2] != '/' || text[5] != '/')
        return std::nullopt;
    const int month = twoDigits(text, 0), day = twoDigits(text, 3), year = twoDigits(text, 6);
    if (month < 0 || day < 0 || year < 0)
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1)
        return std::nullopt;
    const MonthTable& table = monthTable();
    if (day > table.length[year][month - 1])
        return std::nullopt;
    return QDate::fromJulianDay(table.first[year][month - 1] + day - 1);
}

} // namespace

std::optional<QDate> serviceDateOf(const QString& storedDate) {
    return dateOf(QStringView(storedDate).trimmed());
}

std::optional<QDate> serviceDateOf(QByteArrayView storedBytes) {
    // A stored date fills its eight bytes: nothing to trim when neither end is a blank.
    const bool full = storedBytes.size() == 8 && uchar(storedBytes.front()) > ' ' &&
                      uchar(storedBytes.back()) > ' ';
    return dateOf(full ? storedBytes : storedBytes.trimmed());
}

} // namespace vantrel
