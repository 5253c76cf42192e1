/*
 * Turns the parts of a reminder row into the short texts of the Reminders window's cells; each
 * function reads one part and gives an empty text where the reminder has nothing to show.
 */
#include "reminders/ReminderCells.h"

#include <QLocale>
#include <QStringList>

namespace vantrel {

QString urgencyText(Urgency urgency) {
    switch (urgency) {
    case Urgency::Due:
        return QStringLiteral("Due");
    case Urgency::Soon:
        return QStringLiteral("Soon");
    case Urgency::NotYet:
        return QStringLiteral("Not yet");
    case Urgency::Done:
        return QStringLiteral("Done");
    }
    // Reached only for a value outside the four cases.
    return {};
}

QString reminderDateText(const QDate& date) {
    // Two-digit years: days a century apart give the same text.
    return date.isValid() ? date.toString(u"MM/dd/yy") : QString();
}

QString milesText(qint64 miles) {
    // Fixed to US English so the thousands are grouped with commas whatever the system's locale:
    // 25400 gives "25,400".
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(miles);
}

QString dueReadingText(const Reminder& reminder) {
    return reminder.dueOdometer ? milesText(*reminder.dueOdometer) : QString();
}

QString dueText(const Reminder& reminder) {
    QStringList parts;
    if (reminder.dueDate.isValid())
        parts << reminderDateText(reminder.dueDate);
    if (reminder.dueOdometer)
        parts << dueReadingText(reminder) + QStringLiteral(" miles");
    return parts.join(QStringLiteral(" or "));
}

QString predictedText(const DueState& state) {
    switch (state.prediction) {
    case Prediction::Predicted:
        return QStringLiteral("about ") + reminderDateText(state.predictedDate);
    case Prediction::NotEnoughReadings:
        return QStringLiteral("not enough dated readings");
    case Prediction::None:
        break;
    }
    return {};
}

QString repeatText(const Reminder& reminder) {
    QStringList parts;
    // One month and one mile read "month" and "mile"; the parts are joined with " / ", and a
    // reminder repeating by neither gives an empty text.
    if (reminder.everyMonths == 1)
        parts << QStringLiteral("month");
    else if (reminder.everyMonths > 1)
        parts << QStringLiteral("%1 months").arg(reminder.everyMonths);
    if (reminder.everyMiles == 1)
        parts << QStringLiteral("mile");
    else if (reminder.everyMiles > 1)
        parts << milesText(reminder.everyMiles) + QStringLiteral(" miles");
    return parts.isEmpty() ? QString()
                           : QStringLiteral("every ") + parts.join(QStringLiteral(" / "));
}

QString kindText(const Reminder& reminder) {
    return reminder.kind ? reminderKindName(*reminder.kind) : QString();
}

} // namespace vantrel
