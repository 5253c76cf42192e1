#pragma once

#include "records/RecordFiles.h"
#include "reminders/Reminder.h"

#include <QDate>
#include <QString>

#include <optional>

namespace vantrel {

// A reminder as typed into the boxes of the reminder form.
struct ReminderFields {
    QString text;
    QString dueDate;     // MM/DD/YY or MM/DD/YYYY; empty for none
    QString dueOdometer; // a whole number of miles; empty for none
    QString everyMonths; // empty or 0 for no repeat by date
    QString everyMiles;  // empty or 0 for no repeat by reading
    std::optional<ReminderKind> kind;
    QString note;
};

// The fields of a stored reminder, to change it.
ReminderFields fieldsOf(const Reminder& reminder);

// Puts the typed fields into `reminder`, leaving its id and start as they are; on a field that
// does not read, a sentence saying which and `reminder` unchanged.
FileStatus readReminderFields(const ReminderFields& fields, Reminder& reminder);

} // namespace vantrel
