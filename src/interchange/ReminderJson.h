#pragma once

#include "reminders/Reminder.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <vector>

namespace vantrel {

// A stored reminder as the JSON export writes it, its keys named as the reminder's parts:
// "Id", "Text", "DueDate" and "StartDate" (ISO dates, null for none), "DueOdometer" and
// "StartOdometer" (null for none), "EveryMonths", "EveryMiles" (0: not repeated that way), "Kind"
// (its word, null for none), "Note", "Done", and "Completions", its history oldest first, each
// {"Date", "Odometer"}.
QJsonObject reminderJson(const Reminder& reminder, const std::vector<Completion>& completions);

// The reminders of `vehicle` in the companion database of the working folder, each as
// reminderJson gives it and on a line of its own after ",\n", for the end of the export's
// document; empty when it has none or the folder has no database. `warning` tells when the
// database could not be read.
QByteArray remindersJson(const QString& vehicle, QString& warning);

} // namespace vantrel
