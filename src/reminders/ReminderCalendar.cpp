/*
 * Builds an iCalendar file from reminder rows. reminderCalendar writes the calendar's header, then
 * one event per row that is not done and has a first date, through addEvent. Every property goes
 * through Calendar, which joins name and value, encodes the UTF-8 and folds it with
 * foldedCalendarLine; text values are escaped first by calendarText. The DTSTAMP is the write time
 * in UTC, the same for every event.
 */
#include "reminders/ReminderCalendar.h"

#include "reminders/ReminderCells.h"

#include <QStringList>
#include <QUrl>

namespace vantrel {

namespace {

constexpr qsizetype LineBytes = 75;

// Picks the sentence by which dues are set: both give the whichever-first sentence, a date alone
// the date, and otherwise the reading.
QString dueSentence(const Reminder& reminder) {
    const QString miles =
        reminder.dueOdometer ? QStringLiteral("%1 miles").arg(*reminder.dueOdometer) : QString();
    if (reminder.dueDate.isValid() && reminder.dueOdometer)
        return QStringLiteral("Due on %1 or at %2, whichever comes first.")
            .arg(reminderDateText(reminder.dueDate), miles);
    if (reminder.dueDate.isValid())
        return QStringLiteral("Due on %1.").arg(reminderDateText(reminder.dueDate));
    return QStringLiteral("Due at %1.").arg(miles);
}

// Called only for a repeating reminder, so at least one part is there; 3 months and 3000 miles
// read "Repeats every 3 months or 3000 miles.", the miles not grouped.
QString repeatSentence(const Reminder& reminder) {
    QStringList every;
    if (reminder.everyMonths > 0)
        every << (reminder.everyMonths == 1
                      ? QStringLiteral("month")
                      : QStringLiteral("%1 months").arg(reminder.everyMonths));
    if (reminder.everyMiles > 0)
        every << QStringLiteral("%1 miles").arg(reminder.everyMiles);
    return QStringLiteral("Repeats every %1.").arg(every.join(QStringLiteral(" or ")));
}

// The lines are joined with a plain newline; calendarText turns each into an escaped \n when the
// value is written.
QString description(const ReminderRow& row) {
    const Reminder& reminder = row.reminder;
    QStringList lines{dueSentence(reminder)};
    if (row.state.prediction == Prediction::Predicted)
        lines << QStringLiteral("About %1, predicted from how the vehicle is driven.")
                     .arg(reminderDateText(row.state.predictedDate));
    if (reminder.repeats())
        lines << repeatSentence(reminder);
    if (!reminder.note.isEmpty())
        lines << reminder.note;
    return lines.join(u'\n');
}

QString dateValue(const QDate& date) {
    return date.toString(QStringLiteral("yyyyMMdd"));
}

// Gathers the file's bytes; each call appends one whole folded content line with its CRLF, so the
// order of calls is the order of the lines.
class Calendar {
  public:
    void line(const QString& name, const QString& value) {
        bytes_ += foldedCalendarLine((name + u':' + value).toUtf8());
    }
    // Only the value is escaped, so names with parameters such as DTSTART;VALUE=DATE are passed
    // through as they are.
    void text(const QString& name, const QString& value) { line(name, calendarText(value)); }
    QByteArray bytes() const { return bytes_; }

  private:
    QByteArray bytes_;
};

void addEvent(Calendar& calendar, const ReminderRow& row, const DueMargin& margin,
              const QString& stamp) {
    const QDate first = row.state.firstDate;
    const QString summary = row.vehicle + QStringLiteral(": ") + row.reminder.text;
    calendar.line(QStringLiteral("BEGIN"), QStringLiteral("VEVENT"));
    calendar.text(QStringLiteral("UID"), reminderUid(row));
    calendar.line(QStringLiteral("DTSTAMP"), stamp);
    calendar.line(QStringLiteral("DTSTART;VALUE=DATE"), dateValue(first));
    // An all-day event's end date is exclusive, so a one-day event ends on the next day.
    calendar.line(QStringLiteral("DTEND;VALUE=DATE"), dateValue(first.addDays(1)));
    calendar.text(QStringLiteral("SUMMARY"), summary);
    calendar.text(QStringLiteral("DESCRIPTION"), description(row));
    // TRANSPARENT keeps the event from marking the day as busy.
    calendar.line(QStringLiteral("TRANSP"), QStringLiteral("TRANSPARENT"));
    calendar.line(QStringLiteral("BEGIN"), QStringLiteral("VALARM"));
    calendar.line(QStringLiteral("ACTION"), QStringLiteral("DISPLAY"));
    calendar.text(QStringLiteral("DESCRIPTION"), summary);
    // A margin of 30 days gives "-P30D", an alarm 30 days before the start.
    calendar.line(QStringLiteral("TRIGGER"), QStringLiteral("-P%1D").arg(margin.days));
    calendar.line(QStringLiteral("END"), QStringLiteral("VALARM"));
    calendar.line(QStringLiteral("END"), QStringLiteral("VEVENT"));
}

} // namespace

QString calendarText(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\' || c == u';' || c == u',') {
            escaped += u'\\';
            escaped += c;
        } else if (c == u'\r' || c == u'\n') {
            escaped += QStringLiteral("\\n");
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else if (c == u'\t' || !(c.unicode() < 0x20 || c.unicode() == 0x7f)) {
            escaped += c;
        }
    }
    return escaped;
}

QByteArray foldedCalendarLine(const QByteArray& line) {
    QByteArray folded;
    qsizetype start = 0;
    // The first line may hold 75 bytes; each later one 74, since its leading space makes it 75.
    qsizetype room = LineBytes;
    while (line.size() - start > room) {
        qsizetype end = start + room;
        // A UTF-8 continuation byte (10xxxxxx) belongs with the bytes before it.
        while (end > start + 1 && (static_cast<uchar>(line[end]) & 0xC0) == 0x80)
            --end;
        folded += line.mid(start, end - start);
        folded += "\r\n ";
        start = end;
        room = LineBytes - 1;
    }
    folded += line.mid(start);
    folded += "\r\n";
    return folded;
}

QString reminderUid(const ReminderRow& row) {
    // Upper case first, so names differing only in case give one UID; then every byte outside the
    // unreserved set becomes %XX.
    const QString vehicle = QString::fromLatin1(QUrl::toPercentEncoding(row.vehicle.toUpper()));
    if (row.reminder.followsRecord)
        return QStringLiteral("insurance-%1@vantrel").arg(vehicle);
    return QStringLiteral("reminder-%1-%2@vantrel").arg(row.reminder.id).arg(vehicle);
}

QByteArray reminderCalendar(const std::vector<ReminderRow>& rows, const DueMargin& margin,
                            const QDateTime& written) {
    // The Z suffix marks the stamp as UTC, which is why the time is converted first.
    const QString stamp = written.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    Calendar calendar;
    calendar.line(QStringLiteral("BEGIN"), QStringLiteral("VCALENDAR"));
    calendar.line(QStringLiteral("VERSION"), QStringLiteral("2.0"));
    calendar.line(QStringLiteral("PRODID"), QStringLiteral("-//Vantrel//Reminders//EN"));
    calendar.line(QStringLiteral("CALSCALE"), QStringLiteral("GREGORIAN"));
    calendar.line(QStringLiteral("METHOD"), QStringLiteral("PUBLISH"));
    calendar.text(QStringLiteral("X-WR-CALNAME"), QStringLiteral("Vantrel reminders"));
    for (const ReminderRow& row : rows) {
        // Rows done, judged done, or without a first date get no event.
        if (row.reminder.done || row.state.urgency == Urgency::Done ||
            !row.state.firstDate.isValid())
            continue;
        addEvent(calendar, row, margin, stamp);
    }
    calendar.line(QStringLiteral("END"), QStringLiteral("VCALENDAR"));
    return calendar.bytes();
}

} // namespace vantrel
