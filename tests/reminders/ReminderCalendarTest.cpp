/*
 * Tests the iCalendar export of reminder rows: text escaping, the folding of long lines, each
 * event's UID, and the whole file that reminderCalendar builds from rows, a margin and a time of
 * writing. sampleRows gives three rows that have a date, actual or predicted, and three that do
 * not. The expected file holds one all-day event for each of the first three, in the order given,
 * each with an alarm ahead of it. The last test writes a file and has an external parser read it
 * back, so the output is checked by a reader other than this code.
 */
#include "reminders/ReminderCalendar.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vantrel {
namespace {

// A fixed time of writing gives a fixed DTSTAMP, 20261215T080948Z.
const QDateTime Written(QDate(2026, 12, 15), QTime(8, 9, 48), Qt::UTC);

// The due date and the first date are set alike, so a row is dated unless it is given an invalid
// date.
ReminderRow row(const QString& vehicle, qint64 id, const QString& text, const QDate& first,
                Urgency urgency = Urgency::NotYet) {
    ReminderRow made;
    made.vehicle = vehicle;
    made.reminder.id = id;
    made.reminder.text = text;
    made.reminder.dueDate = first;
    made.state.urgency = urgency;
    made.state.firstDate = first;
    return made;
}

// A reminder by odometer whose date is predicted, one due by date that repeats, with a note, and
// the insurance; then three that have no place in a calendar.
std::vector<ReminderRow> sampleRows() {
    // The oil row has no due date; its first date is the predicted one, and that is what places it
    // in the calendar.
    ReminderRow oil = row(QStringLiteral("Family van"), 3, QStringLiteral("Oil, filter; lube"), {},
                          Urgency::Soon);
    oil.reminder.dueOdometer = 90000;
    oil.state.prediction = Prediction::Predicted;
    oil.state.predictedDate = QDate(2027, 1, 2);
    oil.state.firstDate = oil.state.predictedDate;

    ReminderRow plates =
        row(QStringLiteral("CAVALIER"), 12, QStringLiteral("Plates"), QDate(2027, 3, 31));
    plates.reminder.everyMonths = 12;
    plates.reminder.note = QStringLiteral("Bring the \\ form\nand the fee");

    ReminderRow insurance =
        row(QStringLiteral("Cavalier"), 0, QStringLiteral("Insurance premium due"),
            QDate(2026, 12, 1), Urgency::Due);
    // Its id of 0 does not matter: a row that follows the record is named in its UID by the
    // vehicle alone.
    insurance.reminder.followsRecord = true;

    ReminderRow done = row(QStringLiteral("CAVALIER"), 13, QStringLiteral("Wipers"),
                           QDate(2026, 1, 1), Urgency::Done);
    done.reminder.done = true;
    ReminderRow undated = row(QStringLiteral("CAVALIER"), 14, QStringLiteral("Tyres"), {});
    undated.reminder.dueOdometer = 120000;
    undated.state.prediction = Prediction::NotEnoughReadings;
    ReminderRow reachedOdometer =
        row(QStringLiteral("CAVALIER"), 15, QStringLiteral("Belt"), {}, Urgency::Due);
    reachedOdometer.reminder.dueOdometer = 80000;
    // done, undated and reachedOdometer get no event. The first is done, and the other two have no
    // first date, even though reachedOdometer is due.
    return {oil, plates, insurance, done, undated, reachedOdometer};
}

// Commas, semicolons and backslashes each get a backslash before them. Every kind of line break
// becomes a backslash and n. Bell and delete are dropped while the tab stays, and colons, quotes
// and non-ASCII text pass unchanged.
TEST(ReminderCalendar, TextValuesEscapeTheirSeparatorsAndLineBreaks) {
    const struct {
        QString given;
        QString written;
    } cases[] = {
        {QStringLiteral("Oil and filter"), QStringLiteral("Oil and filter")},
        {QStringLiteral("a,b;c\\d"), QStringLiteral("a\\,b\\;c\\\\d")},
        {QStringLiteral("one\ntwo\r\nthree\rfour"), QStringLiteral("one\\ntwo\\nthree\\nfour")},
        {QStringLiteral("tab\tbell\x07"
                        "del\x7f:colon \"q\""),
         QStringLiteral("tab\tbelldel:colon \"q\"")},
        {QStringLiteral("Büro €"), QStringLiteral("Büro €")},
        {QString(), QString()},
    };
    for (const auto& each : cases)
        EXPECT_EQ(calendarText(each.given), each.written) << each.given.toStdString();
}

// Every physical line of `folded` is at most 75 bytes, ends in CRLF, is whole UTF-8, and the
// lines joined again (the CRLF and the space after it taken out) are `line`.
void expectFoldedWell(const QByteArray& line, const QByteArray& folded) {
    ASSERT_TRUE(folded.endsWith("\r\n"));
    // The final CRLF is cut first, so splitting on line feeds leaves a fold's CR at the end of
    // every line but the last.
    const QList<QByteArray> lines = folded.chopped(2).split('\n');
    QByteArray joined;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray physical = lines[i];
        if (i + 1 < lines.size()) {
            ASSERT_TRUE(physical.endsWith('\r'));
            physical.chop(1);
        }
        EXPECT_LE(physical.size(), 75) << i;
        if (i > 0) {
            // A continuation line starts with the one space that folding adds, and that space is
            // taken out before joining.
            ASSERT_TRUE(physical.startsWith(' '));
            physical.remove(0, 1);
        }
        // A line cut inside a UTF-8 sequence does not survive decoding and encoding unchanged, so
        // this check catches a split character.
        EXPECT_TRUE(QString::fromUtf8(physical).toUtf8() == physical) << "line " << i << " split";
        joined += physical;
    }
    EXPECT_EQ(joined, line);
}

TEST(ReminderCalendar, LinesFoldAt75BytesNeverInsideACharacter) {
    // A line of exactly 75 bytes stays whole, and a 76th byte moves to a continuation line. A
    // continuation holds at most 74 bytes after its space, so the 74 b's fill the second line and
    // the c goes to a third.
    EXPECT_EQ(foldedCalendarLine("SUMMARY:short"), QByteArray("SUMMARY:short\r\n"));
    const QByteArray exact(75, 'x');
    EXPECT_EQ(foldedCalendarLine(exact), exact + "\r\n");
    EXPECT_EQ(foldedCalendarLine(exact + "y"), exact + "\r\n y\r\n");
    const QByteArray twoFolds = QByteArray(75, 'a') + QByteArray(74, 'b') + "c";
    EXPECT_EQ(foldedCalendarLine(twoFolds),
              QByteArray(75, 'a') + "\r\n " + QByteArray(74, 'b') + "\r\n c\r\n");
    // Characters of two, three and four bytes across every place a fold can fall.
    const QByteArray wide = QStringLiteral("é€😀ü€😀é€😀ü€😀é€😀ü€😀é€😀ü€😀é€😀ü€😀").toUtf8();
    // Each lead moves the wide text one byte against the fold points, giving 21 placements in all.
    for (int lead = 60; lead <= 80; ++lead) {
        const QByteArray line = QByteArray(lead, 'a') + wide + wide;
        expectFoldedWell(line, foldedCalendarLine(line));
    }
}

// The expected UIDs are "reminder-", the id, a hyphen, then the vehicle in upper case with UTF-8
// percent-encoded and characters such as space, comma, semicolon, @ and backslash escaped, while -
// . _ ~ stay; then "@vantrel". A row that follows the record gets "insurance-" and the vehicle,
// without the id.
TEST(ReminderCalendar, UidsNameTheVehicleInUpperCaseAndTheReminderSafely) {
    const struct {
        QString vehicle;
        qint64 id;
        bool insurance;
        QString uid;
    } cases[] = {
        {QStringLiteral("CAVALIER"), 12, false, QStringLiteral("reminder-12-CAVALIER@vantrel")},
        {QStringLiteral("cavalier"), 12, false, QStringLiteral("reminder-12-CAVALIER@vantrel")},
        {QStringLiteral("Family van"), 3, false, QStringLiteral("reminder-3-FAMILY%20VAN@vantrel")},
        {QStringLiteral("Müller,1;a@b\\c"), 7, false,
         QStringLiteral("reminder-7-M%C3%9CLLER%2C1%3BA%40B%5CC@vantrel")},
        {QStringLiteral("Cavalier"), 0, true, QStringLiteral("insurance-CAVALIER@vantrel")},
        {QStringLiteral("x-1.2_~"), 1, false, QStringLiteral("reminder-1-X-1.2_~@vantrel")},
    };
    for (const auto& each : cases) {
        ReminderRow made = row(each.vehicle, each.id, QStringLiteral("Any"), QDate(2027, 1, 1));
        made.reminder.followsRecord = each.insurance;
        EXPECT_EQ(reminderUid(made), each.uid);
        // Another date or text, or another state, keeps the event's UID.
        made.reminder.dueDate = QDate(2028, 5, 5);
        made.reminder.text = QStringLiteral("Other");
        made.state.firstDate = made.reminder.dueDate;
        made.state.urgency = Urgency::Due;
        EXPECT_EQ(reminderUid(made), each.uid);
    }
}

// The expected file has three events, in the order of the rows. Each lasts one day, with DTEND the
// day after DTSTART, and has its alarm 21 days before, taken from the margin {21, 300]. Long
// descriptions are folded at 75 bytes, and the three rows without a date are missing.
TEST(ReminderCalendar, OneAllDayEventForEachDatedReminderWithItsAlarm) {
    const QByteArray expected =
        "BEGIN:VCALENDAR\r\n"
        "VERSION:2.0\r\n"
        "PRODID:-//Vantrel//Reminders//EN\r\n"
        "CALSCALE:GREGORIAN\r\n"
        "METHOD:PUBLISH\r\n"
        "X-WR-CALNAME:Vantrel reminders\r\n"
        "BEGIN:VEVENT\r\n"
        "UID:reminder-3-FAMILY%20VAN@vantrel\r\n"
        "DTSTAMP:20261215T080948Z\r\n"
        "DTSTART;VALUE=DATE:20270102\r\n"
        "DTEND;VALUE=DATE:20270103\r\n"
        "SUMMARY:Family van: Oil\\, filter\\; lube\r\n"
        "DESCRIPTION:Due at 90000 miles.\\nAbout 01/02/27\\, predicted from how the ve\r\n"
        " hicle is driven.\r\n"
        "TRANSP:TRANSPARENT\r\n"
        "BEGIN:VALARM\r\n"
        "ACTION:DISPLAY\r\n"
        "DESCRIPTION:Family van: Oil\\, filter\\; lube\r\n"
        "TRIGGER:-P21D\r\n"
        "END:VALARM\r\n"
        "END:VEVENT\r\n"
        "BEGIN:VEVENT\r\n"
        "UID:reminder-12-CAVALIER@vantrel\r\n"
        "DTSTAMP:20261215T080948Z\r\n"
        "DTSTART;VALUE=DATE:20270331\r\n"
        "DTEND;VALUE=DATE:20270401\r\n"
        "SUMMARY:CAVALIER: Plates\r\n"
        "DESCRIPTION:Due on 03/31/27.\\nRepeats every 12 months.\\nBring the \\\\ form\\n\r\n"
        " and the fee\r\n"
        "TRANSP:TRANSPARENT\r\n"
        "BEGIN:VALARM\r\n"
        "ACTION:DISPLAY\r\n"
        "DESCRIPTION:CAVALIER: Plates\r\n"
        "TRIGGER:-P21D\r\n"
        "END:VALARM\r\n"
        "END:VEVENT\r\n"
        "BEGIN:VEVENT\r\n"
        "UID:insurance-CAVALIER@vantrel\r\n"
        "DTSTAMP:20261215T080948Z\r\n"
        "DTSTART;VALUE=DATE:20261201\r\n"
        "DTEND;VALUE=DATE:20261202\r\n"
        "SUMMARY:Cavalier: Insurance premium due\r\n"
        "DESCRIPTION:Due on 12/01/26.\r\n"
        "TRANSP:TRANSPARENT\r\n"
        "BEGIN:VALARM\r\n"
        "ACTION:DISPLAY\r\n"
        "DESCRIPTION:Cavalier: Insurance premium due\r\n"
        "TRIGGER:-P21D\r\n"
        "END:VALARM\r\n"
        "END:VEVENT\r\n"
        "END:VCALENDAR\r\n";
    // The same instant seen at UTC+5 must still be stamped in UTC, as 08:09:48Z.
    const QDateTime writtenElsewhere = Written.toOffsetFromUtc(3600 * 5);
    EXPECT_EQ(reminderCalendar(sampleRows(), {21, 300}, writtenElsewhere), expected);
}

// A reminder with both due values gives "whichever comes first", and an interval of 1 reads
// "month", not "1 months". The default margin {} is expected to put the alarm 30 days ahead.
TEST(ReminderCalendar, DescriptionsTellBothDueValuesAndEveryRepeat) {
    ReminderRow both = row(QStringLiteral("CAR"), 1, QStringLiteral("Service"), QDate(2027, 6, 1));
    both.reminder.dueOdometer = 100000;
    both.reminder.everyMonths = 1;
    both.reminder.everyMiles = 5000;
    const QString file = QString::fromUtf8(reminderCalendar({both}, {}, Written));
    EXPECT_TRUE(file.contains(QStringLiteral(
        "DESCRIPTION:Due on 06/01/27 or at 100000 miles\\, whichever comes first.\\nRe\r\n"
        " peats every month or 5000 miles.\r\n")))
        << file.toStdString();
    EXPECT_TRUE(file.contains(QStringLiteral("TRIGGER:-P30D\r\n")));
}

// With no rows, only the calendar's header lines and its end are written.
TEST(ReminderCalendar, NoRemindersMakeACalendarWithoutEvents) {
    const QByteArray file = reminderCalendar({}, {}, Written);
    EXPECT_TRUE(file.startsWith("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"));
    EXPECT_TRUE(file.endsWith("X-WR-CALNAME:Vantrel reminders\r\nEND:VCALENDAR\r\n"));
    EXPECT_FALSE(file.contains("VEVENT"));
}

// The file read by a calendar parser of its own (Debian's python3-icalendar), not by this
// program's rules: what it finds is what a calendar program shows.
TEST(ReminderCalendar, ACalendarParserReadsTheEventsDatesUidsAndAlarms) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    std::vector<ReminderRow> rows = sampleRows();
    // Thirty euro signs at three bytes each and a note of 100 two-byte ü make long lines whose
    // folds fall among multi-byte characters. The UID percent-encodes the upper-case Š as %C5%A0.
    ReminderRow longOne =
        row(QStringLiteral("Škoda"), 40,
            QString(30, QChar(0x20AC)) + QStringLiteral(", then 😀 again"), QDate(2027, 2, 28));
    longOne.reminder.note = QString(100, QChar(0xFC));
    rows.push_back(longOne);
    const QString path = folder.filePath(QStringLiteral("reminders.ics"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reminderCalendar(rows, {21, 300}, Written));
    file.close();

    QProcess parser;
    // The interpreter and the tests folder come from build macros. The script's standard output is
    // read as JSON, including an errors list.
    parser.start(QStringLiteral(VANTREL_PYTHON3),
                 {QStringLiteral(VANTREL_TESTS_DIR "/reminders/read_calendar.py"), path});
    // Waits up to 60 seconds; a failing exit reports the script's standard error.
    ASSERT_TRUE(parser.waitForFinished(60000));
    ASSERT_EQ(parser.exitCode(), 0) << parser.readAllStandardError().toStdString();
    const QJsonObject read = QJsonDocument::fromJson(parser.readAllStandardOutput()).object();
    EXPECT_EQ(read[u"version"].toString(), "2.0");
    EXPECT_EQ(read[u"prodid"].toString(), "-//Vantrel//Reminders//EN");
    EXPECT_EQ(read[u"calscale"].toString(), "GREGORIAN");
    EXPECT_EQ(read[u"errors"].toArray().size(), 0) << QJsonDocument(read).toJson().toStdString();

    const struct {
        QString uid;
        QString summary;
        QString start;
        QString end;
        QString description;
    } expected[] = {
        {QStringLiteral("reminder-3-FAMILY%20VAN@vantrel"),
         QStringLiteral("Family van: Oil, filter; lube"), QStringLiteral("2027-01-02"),
         QStringLiteral("2027-01-03"),
         QStringLiteral(
             "Due at 90000 miles.\nAbout 01/02/27, predicted from how the vehicle is driven.")},
        {QStringLiteral("reminder-12-CAVALIER@vantrel"), QStringLiteral("CAVALIER: Plates"),
         QStringLiteral("2027-03-31"), QStringLiteral("2027-04-01"),
         QStringLiteral("Due on 03/31/27.\nRepeats every 12 months.\nBring the \\ form\nand the "
                        "fee")},
        {QStringLiteral("insurance-CAVALIER@vantrel"),
         QStringLiteral("Cavalier: Insurance premium due"), QStringLiteral("2026-12-01"),
         QStringLiteral("2026-12-02"), QStringLiteral("Due on 12/01/26.")},
        {QStringLiteral("reminder-40-%C5%A0KODA@vantrel"),
         QStringLiteral("Škoda: ") + longOne.reminder.text, QStringLiteral("2027-02-28"),
         QStringLiteral("2027-03-01"),
         QStringLiteral("Due on 02/28/27.\n") + longOne.reminder.note},
    };
    const QJsonArray events = read[u"events"].toArray();
    // Four events are expected: the three rows of sampleRows that have a date, plus the long one.
    // The done, undated and reached rows make none.
    ASSERT_EQ(events.size(), std::size(expected));
    for (qsizetype i = 0; i < events.size(); ++i) {
        const QJsonObject event = events[i].toObject();
        const auto& want = expected[i];
        EXPECT_EQ(event[u"uid"].toString(), want.uid);
        EXPECT_EQ(event[u"summary"].toString(), want.summary);
        EXPECT_EQ(event[u"description"].toString(), want.description);
        EXPECT_EQ(event[u"start"].toString(), want.start);
        EXPECT_EQ(event[u"end"].toString(), want.end);
        EXPECT_TRUE(event[u"allDay"].toBool());
        // The stamp reads back as the time of writing, in UTC.
        EXPECT_EQ(event[u"stamp"].toString(), "2026-12-15T08:09:48+00:00");
        const QJsonArray alarms = event[u"alarms"].toArray();
        ASSERT_EQ(alarms.size(), 1);
        const QJsonObject alarm = alarms[0].toObject();
        EXPECT_EQ(alarm[u"action"].toString(), "DISPLAY");
        EXPECT_EQ(alarm[u"description"].toString(), want.summary);
        // The alarm of -21 days matches the 21-day margin passed when the file was written.
        EXPECT_EQ(alarm[u"triggerDays"].toDouble(), -21.0);
    }
}

} // namespace
} // namespace vantrel
