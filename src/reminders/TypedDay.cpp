/*
 * Turns a typed month/day/year into a date. A four-digit year builds the QDate directly. A
 * two-digit year is rewritten as zero-padded "MM/DD/YY" and handed to serviceDateOf, so the
 * stored-date century rule decides it.
 */
#include "reminders/TypedDay.h"

#include "records/ServiceDate.h"

#include <QRegularExpression>

namespace vantrel {

QDate typedDay(const QString& typed) {
    static const QRegularExpression shape(
        QStringLiteral(R"(^\s*(\d{1,2})([/.-])(\d{1,2})\2(\d{2}|\d{4})\s*$)"));
    const QRegularExpressionMatch match = shape.match(typed);
    if (!match.hasMatch())
        return {};
    const int month = match.captured(1).toInt();
    const int day = match.captured(3).toInt();
    const QString year = match.captured(4);
    if (year.size() == 4)
        return QDate(year.toInt(), month, day);
    const QString stored = QStringLiteral("%1/%2/%3")
                               .arg(month, 2, 10, QChar(u'0'))
                               .arg(day, 2, 10, QChar(u'0'))
                               .arg(year);
    return serviceDateOf(stored).value_or(QDate());
}

} // namespace vantrel
