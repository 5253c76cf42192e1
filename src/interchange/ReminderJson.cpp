/*
 * Turns stored reminders and their completions into JSON for the export, and gathers one vehicle's
 * reminders from the companion database of the working folder. remindersJson opens the store for
 * reading, lists the reminders, and reads each one's completions only while every read so far has
 * succeeded. It keeps the text only when all reads succeeded. Otherwise it adds a sentence to the
 * caller's warning and returns nothing. A date or odometer reading that is absent becomes JSON
 * null.
 */
#include "interchange/ReminderJson.h"

#include "extras/ReminderStore.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>

namespace vantrel {

namespace {

// An invalid date, which stands for none stored, is written as null rather than as an empty
// string.
QJsonValue dateJson(const QDate& date) {
    return date.isValid() ? QJsonValue(date.toString(Qt::ISODate)) : QJsonValue(QJsonValue::Null);
}

QJsonValue readingJson(std::optional<qint64> reading) {
    return reading ? QJsonValue(*reading) : QJsonValue(QJsonValue::Null);
}

} // namespace

QJsonObject reminderJson(const Reminder& reminder, const std::vector<Completion>& completions) {
    QJsonArray history;
    for (const Completion& completion : completions)
        history.append(QJsonObject{{QStringLiteral("Date"), dateJson(completion.date)},
                                   {QStringLiteral("Odometer"), readingJson(completion.odometer)}});
    return {
        {QStringLiteral("Id"), reminder.id},
        {QStringLiteral("Text"), reminder.text},
        {QStringLiteral("DueDate"), dateJson(reminder.dueDate)},
        {QStringLiteral("DueOdometer"), readingJson(reminder.dueOdometer)},
        {QStringLiteral("EveryMonths"), reminder.everyMonths},
        {QStringLiteral("EveryMiles"), reminder.everyMiles},
        {QStringLiteral("Kind"), reminder.kind ? QJsonValue(reminderKindName(*reminder.kind))
                                               : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("Note"), reminder.note},
        {QStringLiteral("StartDate"), dateJson(reminder.startDate)},
        {QStringLiteral("StartOdometer"), readingJson(reminder.startOdometer)},
        {QStringLiteral("Done"), reminder.done},
        {QStringLiteral("Completions"), history},
    };
}

QByteArray remindersJson(const QString& vehicle, QString& warning) {
    ExtrasStore extras;
    extras.openForReading(QDir::currentPath());
    // A database that is neither ready nor read-only gives an empty text and no warning, the same
    // as a vehicle with no reminders.
    if (extras.state() != ExtrasStore::State::Ready &&
        extras.state() != ExtrasStore::State::ReadOnly)
        return {};
    ReminderStore store(extras);
    std::vector<Reminder> reminders;
    FileStatus status = store.reminders(vehicle, reminders);
    QByteArray text;
    for (const Reminder& reminder : reminders) {
        std::vector<Completion> completions;
        // Once a read has failed, the remaining reminders are still encoded but with empty
        // histories, and the text built is thrown away below.
        if (status.ok())
            status = store.completions(vehicle, reminder.id, completions);
        // The ",\n" goes before each object, not after it, so the text can be appended directly
        // after an element already written.
        text += ",\n" +
                QJsonDocument(reminderJson(reminder, completions)).toJson(QJsonDocument::Compact);
    }
    if (status.ok())
        return text;
    // The line break keeps a warning already given by another part of the export on a line of its
    // own.
    warning += (warning.isEmpty() ? QString() : QStringLiteral("\n")) + status.error +
               QStringLiteral(". The reminders were not exported.");
    return {};
}

} // namespace vantrel
