#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace vantrel {

// The order of day, month and year in the dates of another tracker's file, decided for the whole
// file. A date whose first number has four digits is year-first whatever the file's order.
enum class DateOrder { MonthFirst, DayFirst, YearFirst };

// "mdy", "dmy" and "ymd", the names the command line uses.
QString dateOrderName(DateOrder order);
std::optional<DateOrder> dateOrderNamed(QStringView name);

// The three numbers of a date cell, in the order written, separated by "/", "." or "-", perhaps
// followed by a time ("14:05", "2:05 PM", or after a "T") that is ignored.
struct DateParts {
    int first = 0;
    int second = 0;
    int third = 0;
    bool yearFirst = false; // the first number has four digits
    bool longYear = false;  // the last number has four digits
};
std::optional<DateParts> datePartsOf(QByteArrayView cell);

// The day the parts name in `order` as yyyymmdd, or -1 when there is no such day.
int dayNumberOf(const DateParts& parts, DateOrder order);

// The 8 characters MM/DD/YY the parts are stored as in `order`; nothing, and the reason in
// `reason`, when there is no such day or its year lies outside 1970 to 2069.
std::optional<QByteArray> storedDateOf(const DateParts& parts, DateOrder order, QString& reason);

// What the dates of a file show of their order: a first number above 12 proves day-first, a
// second above 12 month-first; a date with both 12 or under proves neither.
struct DateEvidence {
    std::optional<qint64> dayFirstLine;   // the first line that proves day-first
    std::optional<qint64> monthFirstLine; // the first that proves month-first
    bool undecided = false;               // a date that neither proves
    void see(const DateParts& parts, qint64 line);
};

// A row's date, in its parts, and the odometer reading beside it.
struct RowReading {
    DateParts date;
    double odometer = 0;
};

// The one order, month-first or day-first, under which the dates and the readings rise together
// (a later day never has a lower reading; blank readings tell nothing); nothing when both or
// neither do.
std::optional<DateOrder> orderOfReadings(const std::vector<RowReading>& readings);

} // namespace vantrel
