/*
 * Converts between a stored Reminder and the texts of its form. fieldsOf writes numbers without
 * grouping and leaves a zero repeat empty; readReminderFields checks the fields in the form's
 * order, stops at the first that does not read, and writes the reminder only when all read.
 */
#include "reminders/ReminderInput.h"

#include "reminders/ReminderCells.h"
#include "reminders/TypedDay.h"

#include <QRegularExpression>

namespace vantrel {

namespace {

// A whole number of at most nine digits, empty reading as 0; nothing for anything else.
std::optional<qint64> wholeNumber(const QString& typed) {
    // Nine digits at most keep any value within int range.
    static const QRegularExpression digits(QStringLiteral(R"(^\d{1,9}$)"));
    // Commas are removed wherever they are, so "25,400" reads as 25400, as does "2,54,00".
    const QString plain = typed.trimmed().remove(u',');
    // Empty reads as 0 so an empty repeat box means no repeat; the due reading tells empty from 0
    // by checking the box itself.
    if (plain.isEmpty())
        return 0;
    if (!digits.match(plain).hasMatch())
        return std::nullopt;
    return plain.toLongLong();
}

} // namespace

ReminderFields fieldsOf(const Reminder& reminder) {
    ReminderFields fields;
    fields.text = reminder.text;
    fields.dueDate = reminderDateText(reminder.dueDate);
    fields.dueOdometer = reminder.dueOdometer ? QString::number(*reminder.dueOdometer) : QString();
    fields.everyMonths =
        reminder.everyMonths > 0 ? QString::number(reminder.everyMonths) : QString();
    fields.everyMiles = reminder.everyMiles > 0 ? QString::number(reminder.everyMiles) : QString();
    fields.kind = reminder.kind;
    fields.note = reminder.note;
    return fields;
}

FileStatus readReminderFields(const ReminderFields& fields, Reminder& reminder) {
    // Works on a copy, so `reminder` is untouched on any error; the id, start, done and
    // followsRecord come over from the copy.
    Reminder read = reminder;
    read.text = fields.text.trimmed();
    if (read.text.isEmpty())
        return {QStringLiteral("Type what is to be done.")};
    read.dueDate = QDate();
    if (!fields.dueDate.trimmed().isEmpty()) {
        read.dueDate = typedDay(fields.dueDate);
        if (!read.dueDate.isValid())
            return {QStringLiteral("The due date %1 is no date: type it as MM/DD/YY.")
                        .arg(fields.dueDate.trimmed())};
    }
    const std::optional<qint64> odometer = wholeNumber(fields.dueOdometer);
    if (!odometer)
        return {QStringLiteral("The due odometer reading must be a whole number of miles.")};
    // A typed 0 makes the reminder due at 0 miles, while an empty box leaves it not due by
    // reading.
    read.dueOdometer =
        fields.dueOdometer.trimmed().isEmpty() ? std::nullopt : std::optional<qint64>(*odometer);
    if (!read.dueDate.isValid() && !read.dueOdometer)
        return {QStringLiteral("Type a due date, a due odometer reading or both.")};
    const std::optional<qint64> months = wholeNumber(fields.everyMonths);
    // 1200 months is a hundred years.
    if (!months || *months > 1200)
        return {QStringLiteral("The months between repeats must be a whole number up to 1200.")};
    const std::optional<qint64> miles = wholeNumber(fields.everyMiles);
    if (!miles)
        return {QStringLiteral("The miles between repeats must be a whole number of miles.")};
    // Fits int, being at most 1200.
    read.everyMonths = int(*months);
    read.everyMiles = *miles;
    read.kind = fields.kind;
    read.note = fields.note;
    reminder = read;
    return {};
}

} // namespace vantrel
