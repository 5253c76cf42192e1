/*
 * Reads date cells into their three numbers and decides a file's day/month order. The order comes
 * either from evidence (a number above 12) or from whether dates and odometer readings rise
 * together under one order. ymdOf turns parts plus an order into a year, month and day.
 * dayNumberOf uses that for comparison, and storedDateOf uses it for the MM/DD/YY text stored.
 */
#include "interchange/DateOrder.h"

#include "interchange/CellValues.h"

#include <QDate>

#include <algorithm>
#include <utility>

namespace vantrel {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Year, month and day of the parts in `order`.
struct Ymd {
    int year, month, day;
};

Ymd ymdOf(const DateParts& parts, DateOrder order) {
    // A two-digit year is widened: 70–99 become 19xx and 00–69 become 20xx. Under ymd, "24-03-05"
    // gives 2024, month 3, day 5.
    if (parts.yearFirst || (order == DateOrder::YearFirst && !parts.longYear)) {
        const int year = parts.first + (parts.yearFirst ? 0 : parts.first >= 70 ? 1900 : 2000);
        return {year, parts.second, parts.third};
    }
    // Under ymd, a cell ending in a four-digit year (for example "05/03/2024") gives the date
    // 0/0/0, which QDate rejects.
    if (order == DateOrder::YearFirst)
        return {0, 0, 0};
    // "05/03/24" under dmy gives 5 March 2024; under mdy it gives 3 May 2024.
    const int year = parts.third + (parts.longYear ? 0 : parts.third >= 70 ? 1900 : 2000);
    if (order == DateOrder::DayFirst)
        return {year, parts.second, parts.first};
    return {year, parts.first, parts.second};
}

} // namespace

QString dateOrderName(DateOrder order) {
    switch (order) {
    case DateOrder::MonthFirst:
        return QStringLiteral("mdy");
    case DateOrder::DayFirst:
        return QStringLiteral("dmy");
    case DateOrder::YearFirst:
        return QStringLiteral("ymd");
    }
    return {};
}

// The comparison ignores case, so "DMY" is accepted.
std::optional<DateOrder> dateOrderNamed(QStringView name) {
    for (const DateOrder order :
         {DateOrder::MonthFirst, DateOrder::DayFirst, DateOrder::YearFirst}) {
        if (name.compare(dateOrderName(order), Qt::CaseInsensitive) == 0)
            return order;
    }
    return std::nullopt;
}

std::optional<DateParts> datePartsOf(QByteArrayView cell) {
    while (!cell.isEmpty() && isBlank(cell.front()))
        cell = cell.sliced(1);
    while (!cell.isEmpty() && isBlank(cell.back()))
        cell.chop(1);
    qsizetype dateEnd = 0;
    // The date ends at the first blank or 'T'. What follows that one character must pass isTime:
    // "2024-03-05T14:05" checks "14:05".
    while (dateEnd < cell.size() && !isBlank(cell[dateEnd]) && cell[dateEnd] != 'T')
        ++dateEnd;
    if (dateEnd < cell.size() && !isTime(cell.sliced(dateEnd + 1)))
        return std::nullopt;
    const QByteArrayView date = cell.first(dateEnd);
    qsizetype separatorAt = 0;
    while (separatorAt < date.size() && isDigit(date[separatorAt]))
        ++separatorAt;
    // The separator is the first non-digit and must be '/', '.' or '-'. A cell of only digits, or
    // one starting with another character, is rejected.
    if (separatorAt == date.size() || QByteArrayView("/.-").indexOf(date[separatorAt]) < 0)
        return std::nullopt;
    const char separator = date[separatorAt];
    const QList<QByteArrayView> numbers = [&] {
        QList<QByteArrayView> parts;
        QByteArrayView rest = date;
        // Only the first separator found splits the cell, so "2024-03/05" gives two parts and
        // fails the count of three.
        for (qsizetype at = rest.indexOf(separator); at >= 0; at = rest.indexOf(separator)) {
            parts.append(rest.first(at));
            rest = rest.sliced(at + 1);
        }
        parts.append(rest);
        return parts;
    }();
    if (numbers.size() != 3)
        return std::nullopt;
    DateParts parts;
    parts.yearFirst = numbers[0].size() == 4;
    parts.longYear = numbers[2].size() == 4;
    // A year-first date needs a month and day of at most two digits. Otherwise, the first two
    // numbers need at most two digits and the last exactly two or four: "5/3/24" passes, "5/3/124"
    // fails.
    const bool shortParts = parts.yearFirst ? numbers[1].size() <= 2 && numbers[2].size() <= 2
                                            : numbers[0].size() <= 2 && numbers[1].size() <= 2 &&
                                                  (numbers[2].size() == 2 || parts.longYear);
    parts.first = digitsValue(numbers[0]);
    parts.second = digitsValue(numbers[1]);
    parts.third = digitsValue(numbers[2]);
    if (!shortParts || parts.first < 0 || parts.second < 0 || parts.third < 0)
        return std::nullopt;
    return parts;
}

int dayNumberOf(const DateParts& parts, DateOrder order) {
    const Ymd date = ymdOf(parts, order);
    if (!QDate(date.year, date.month, date.day).isValid())
        return -1;
    // For example, 5 March 2024 gives 20240305, so day numbers compare as dates do.
    return date.year * 10000 + date.month * 100 + date.day;
}

std::optional<QByteArray> storedDateOf(const DateParts& parts, DateOrder order, QString& reason) {
    const Ymd date = ymdOf(parts, order);
    if (!QDate(date.year, date.month, date.day).isValid()) {
        reason = QStringLiteral("no such day");
        return std::nullopt;
    }
    // The stored year has two digits, so only 1970–2069 can be written back. 5 March 2024 is
    // stored as "03/05/24".
    if (date.year < 1970 || date.year > 2069) {
        reason = QStringLiteral("the year %1 is outside 1970 to 2069, which the log's two-digit "
                                "years stand for")
                     .arg(date.year);
        return std::nullopt;
    }
    return QString::asprintf("%02d/%02d/%02d", date.month, date.day, date.year % 100).toLatin1();
}

void DateEvidence::see(const DateParts& parts, qint64 line) {
    // A four-digit first number fixes the order itself, so such dates prove nothing about the
    // file.
    if (parts.yearFirst)
        return;
    if (parts.first > 12 && !dayFirstLine)
        dayFirstLine = line;
    if (parts.second > 12 && !monthFirstLine)
        monthFirstLine = line;
    // Once any date with both numbers at 12 or under is seen, undecided stays true.
    undecided = undecided || (parts.first <= 12 && parts.second <= 12);
}

std::optional<DateOrder> orderOfReadings(const std::vector<RowReading>& readings) {
    // An order fails if any row's date names no day under it. Non-zero readings are paired with
    // their day numbers. The pairs are sorted by day, then by reading, so same-day rows are never
    // out of order. The readings must then never fall.
    const auto rises = [&readings](DateOrder order) {
        std::vector<std::pair<int, double>> days;
        days.reserve(readings.size());
        for (const RowReading& reading : readings) {
            const int day = dayNumberOf(reading.date, order);
            if (day < 0)
                return false;
            if (reading.odometer != 0)
                days.emplace_back(day, reading.odometer);
        }
        std::sort(days.begin(), days.end());
        return std::adjacent_find(days.begin(), days.end(), [](const auto& a, const auto& b) {
                   return b.second < a.second;
               }) == days.end();
    };
    const bool monthFirst = rises(DateOrder::MonthFirst);
    const bool dayFirst = rises(DateOrder::DayFirst);
    // Example: 01/02 at 100 and 03/01 at 200. Under mdy the readings rise; under dmy, 3 January at
    // 200 comes before 1 February at 100, so mdy is chosen. If both orders pass or both fail, the
    // result is nothing.
    if (monthFirst == dayFirst)
        return std::nullopt;
    return monthFirst ? DateOrder::MonthFirst : DateOrder::DayFirst;
}

} // namespace vantrel
