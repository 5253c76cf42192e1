#pragma once

#include "reminders/ReminderRows.h"

#include <QDate>
#include <QString>

namespace vantrel {

// The texts of a reminder row as the Reminders window shows them.

// "Due", "Soon", "Not yet" or "Done".
QString urgencyText(Urgency urgency);
// A day as the program shows dates, MM/DD/YY; empty for none.
QString reminderDateText(const QDate& date);
// A reading or a distance with its thousands grouped: "3,000".
QString milesText(qint64 miles);
// The due reading, or empty for a reminder not due by reading.
QString dueReadingText(const Reminder& reminder);
// The due date and reading together: "12/30/26 or 25,400 miles".
QString dueText(const Reminder& reminder);
// "about 04/02/99", a plain sentence when the log has too few dated readings, or empty.
QString predictedText(const DueState& state);
// "every 3 months / 3,000 miles", "every month", "every 500 miles", or empty.
QString repeatText(const Reminder& reminder);
// The kind of entry that completes it, or empty.
QString kindText(const Reminder& reminder);

} // namespace vantrel
