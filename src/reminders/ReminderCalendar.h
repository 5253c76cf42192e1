#pragma once

#include "reminders/DueState.h"
#include "reminders/ReminderRows.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <vector>

namespace vantrel {

// The reminders of `rows` (of any vehicles) as an iCalendar file for the person's calendar
// program, written at `written`: one all-day event on the first date of each reminder that has a
// due date or a predicted date and is not done, with an alarm `margin.days` before it. An event's
// UID stays the same when its reminder's dates change, so that a calendar reading the file again
// moves the event rather than adding a second one. UTF-8, lines folded at 75 bytes, CRLF ends.
QByteArray reminderCalendar(const std::vector<ReminderRow>& rows, const DueMargin& margin,
                            const QDateTime& written);

// The parts of the file, each by the calendar format's rules.

// `text` as a TEXT value: backslash, semicolon, comma and line breaks escaped, any other
// control character but the tab left out.
QString calendarText(const QString& text);
// One content line (without its line end) folded into lines of at most 75 bytes, each but the
// first starting with a space, never splitting a character's UTF-8 bytes; CRLF after each.
QByteArray foldedCalendarLine(const QByteArray& line);
// The event's UID: "reminder-ID-VEHICLE@vantrel", or "insurance-VEHICLE@vantrel" for the
// vehicle record's insurance, the vehicle's name in upper case with every byte of its UTF-8
// but letters, digits, '-', '.', '_' and '~' written as %XX.
QString reminderUid(const ReminderRow& row);

} // namespace vantrel
