/*
 * Checks dueState, which rates a reminder as due, soon, not yet or done against today and a log's
 * odometer readings. It also predicts the day a mileage is reached from how fast the vehicle is
 * driven. logOf builds a log from encoded service records that hold only a date and a reading.
 * odometerReadings turns that log into the highest reading and the dated ones. Each case compares
 * urgency, prediction, predicted date, and the earlier of the due and predicted dates. Further
 * tests cover the margin, the readings taken from a log, and the insurance reminder.
 */
#include "reminders/DueState.h"
#include "records/ServiceRecord.h"
#include "records/VehicleRecord.h"
#include "reminders/InsuranceReminder.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantrel {
namespace {

struct Entry {
    const char* date; // as stored, MM/DD/YY
    float odometer;
};

QByteArray logOf(const std::vector<Entry>& entries) {
    QByteArray log;
    for (const Entry& entry : entries) {
        ServiceRecord record;
        record.Date = QString::fromLatin1(entry.date);
        record.Odometer = entry.odometer;
        log += encodeService(record);
    }
    return log;
}

Reminder byDate(QDate due) {
    Reminder reminder;
    reminder.text = "Inspection";
    reminder.dueDate = due;
    return reminder;
}

// A reminder by reading alone, unless a due date is given as well.
Reminder byReading(qint64 due, QDate date = {}) {
    Reminder reminder;
    reminder.text = "Oil and filter";
    reminder.dueOdometer = due;
    reminder.dueDate = date;
    return reminder;
}

const QDate Today(2026, 12, 15);

// Driven 30 miles a day over the last 90 days; the older reading lies outside the 180 days and
// would give 12,700 miles in 339 days.
const std::vector<Entry> Steady = {{"01/10/26", 10000}, {"09/16/26", 20000}, {"12/15/26", 22700}};
// Last driven in early 2025: 1,200 miles from 01/01/25, 713 days before today.
const std::vector<Entry> Idle = {{"01/01/25", 10000}, {"03/02/25", 11200}};
// The last reading is typed with a digit missing: ignored, the rest give 1,400 miles in the 60
// days from 10/16/26 to today.
const std::vector<Entry> GoesDown = {{"10/16/26", 20000}, {"12/01/26", 21400}, {"12/15/26", 2140}};
// No entry's date reads as one.
const std::vector<Entry> Undated = {{"", 29000}, {"13/01/26", 29600}, {"02/30/26", 29100}};
// Two readings, but on one day.
const std::vector<Entry> OneDay = {{"12/01/26", 29000}, {"12/01/26", 29200}};

struct Case {
    const char* name;
    std::vector<Entry> log;
    Reminder reminder;
    QDate today;
    Urgency urgency;
    Prediction prediction;
    QDate predicted;
    QDate first;
};

TEST(DueStateTest, RemindersOverSmallLogs) {
    // Dated in the past but marked done: it must rate Done and give no first date.
    Reminder done = byDate(QDate(2026, 1, 1));
    done.done = true;
    // Steady gives 2,700 miles in 90 days, 30 a day. 25000 is 2,300 miles ahead, 76.7 days,
    // expected as 03/02/27, 77 days on. 23200 is 500 ahead, soon by the default margin, and its
    // 16.7 days give 01/01/27. For Idle, 800 miles to 12000 at 1,200 per 713 days is 475.3 days,
    // expected as 476, so the day is rounded up. The date cases put the default margin at 30 days:
    // 01/14/27 is 30 days on and soon, while 01/15/27 is 31 days on and not yet.
    const std::vector<Case> cases = {
        {"date passed",
         {},
         byDate(QDate(2026, 12, 1)),
         Today,
         Urgency::Due,
         Prediction::None,
         {},
         QDate(2026, 12, 1)},
        {"date today", {}, byDate(Today), Today, Urgency::Due, Prediction::None, {}, Today},
        {"date in 30 days",
         {},
         byDate(QDate(2027, 1, 14)),
         Today,
         Urgency::Soon,
         Prediction::None,
         {},
         QDate(2027, 1, 14)},
        {"date in 31 days",
         {},
         byDate(QDate(2027, 1, 15)),
         Today,
         Urgency::NotYet,
         Prediction::None,
         {},
         QDate(2027, 1, 15)},
        {"soon across the year's end",
         {},
         byDate(QDate(2027, 1, 10)),
         QDate(2026, 12, 20),
         Urgency::Soon,
         Prediction::None,
         {},
         QDate(2027, 1, 10)},
        {"done", {}, done, Today, Urgency::Done, Prediction::None, {}, {}},
        {"steady driving", Steady, byReading(25000), Today, Urgency::NotYet, Prediction::Predicted,
         QDate(2027, 3, 2), QDate(2027, 3, 2)},
        {"reading reached",
         Steady,
         byReading(22700),
         Today,
         Urgency::Due,
         Prediction::None,
         {},
         {}},
        {"reading within 500", Steady, byReading(23200), Today, Urgency::Soon,
         Prediction::Predicted, QDate(2026, 12, 15).addDays(17), QDate(2027, 1, 1)},
        {"date first", Steady, byReading(25000, QDate(2027, 2, 1)), Today, Urgency::NotYet,
         Prediction::Predicted, QDate(2027, 3, 2), QDate(2027, 2, 1)},
        {"reading first", Steady, byReading(25000, QDate(2027, 6, 1)), Today, Urgency::NotYet,
         Prediction::Predicted, QDate(2027, 3, 2), QDate(2027, 3, 2)},
        {"date due, reading not", Steady, byReading(25000, QDate(2026, 12, 10)), Today,
         Urgency::Due, Prediction::Predicted, QDate(2027, 3, 2), QDate(2026, 12, 10)},
        {"not driven for a year", Idle, byReading(12000), Today, Urgency::NotYet,
         Prediction::Predicted, QDate(2028, 4, 4), QDate(2028, 4, 4)},
        {"a reading goes down", GoesDown, byReading(22400), Today, Urgency::NotYet,
         Prediction::Predicted, QDate(2027, 1, 27), QDate(2027, 1, 27)},
        {"no dated readings",
         Undated,
         byReading(30000),
         Today,
         Urgency::Soon,
         Prediction::NotEnoughReadings,
         {},
         {}},
        {"readings of one day",
         OneDay,
         byReading(31000),
         Today,
         Urgency::NotYet,
         Prediction::NotEnoughReadings,
         {},
         {}},
        {"empty log",
         {},
         byReading(1000),
         Today,
         Urgency::NotYet,
         Prediction::NotEnoughReadings,
         {},
         {}},
    };
    // GoesDown leaves 1,000 miles at 1,400 per 60 days, 42.9 days, giving 01/27/27. Undated's
    // highest reading, 29600, is 400 short of 30000, so it is soon even though nothing can be
    // predicted. OneDay's readings span no days, and its 1,800 miles left keep it not yet.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DueState state = dueState(c.reminder, odometerReadings(logOf(c.log)), c.today);
        EXPECT_EQ(state.urgency, c.urgency);
        EXPECT_EQ(state.prediction, c.prediction);
        // A reached reading, or a reminder by date alone, predicts nothing and leaves
        // predictedDate invalid.
        EXPECT_EQ(state.predictedDate, c.predicted);
        EXPECT_EQ(state.firstDate, c.first);
    }
}

TEST(DueStateTest, TheMarginIsASetting) {
    const OdometerReadings readings = odometerReadings(logOf(Steady));
    // Seven days and 100 miles, with both bounds counted as soon: 22800 is 100 above the highest
    // reading of 22700, while 22801 is 101 above.
    const DueMargin week{7, 100};
    EXPECT_EQ(dueState(byDate(Today.addDays(7)), readings, Today, week).urgency, Urgency::Soon);
    EXPECT_EQ(dueState(byDate(Today.addDays(8)), readings, Today, week).urgency, Urgency::NotYet);
    EXPECT_EQ(dueState(byReading(22800), readings, Today, week).urgency, Urgency::Soon);
    EXPECT_EQ(dueState(byReading(22801), readings, Today, week).urgency, Urgency::NotYet);
}

TEST(DueStateTest, TheLogsReadings) {
    // The undated entry still gives the highest reading, 900. The entry at 0 is left out of the
    // dated readings, and the 40 trailing bytes give no reading.
    const OdometerReadings readings = odometerReadings(
        logOf({{"01/02/99", 500}, {"  ", 900}, {"01/03/99", 0}, {"01/04/99", 700}}) +
        QByteArray(40, 'x'));
    EXPECT_EQ(readings.highest, 900);
    const std::vector<DatedReading> dated = {{QDate(1999, 1, 2), 500}, {QDate(1999, 1, 4), 700}};
    EXPECT_EQ(readings.dated, dated);
}

TEST(DueStateTest, TheInsuranceDateWhenItReadsAsOne) {
    const struct {
        const char* typed;
        QDate date;
    } cases[] = {
        {"01/15/98", QDate(1998, 1, 15)},
        {"1-15-2027", QDate(2027, 1, 15)},
        {" 3.1.27 ", QDate(2027, 3, 1)},
        {"02/30/98", {}},
        {"", {}},
        {"01/15/9", {}},
        {"01/15-98", {}},
        {"Jan 98", {}},
    };
    // Month, day and year must be split by one kind of mark (/, - or .), with a two- or four-digit
    // year and spaces allowed around them; 98 reads as 1998 and 27 as 2027. An impossible day, a
    // one-digit year, mixed marks or a month name give no reminder.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        VehicleRecord vehicle;
        vehicle.InsDate = c.typed;
        const std::optional<Reminder> reminder = insuranceReminder(vehicle);
        ASSERT_EQ(reminder.has_value(), c.date.isValid());
        if (!reminder)
            continue;
        EXPECT_EQ(reminder->text, "Insurance premium due");
        EXPECT_EQ(reminder->dueDate, c.date);
        // The insurance reminder follows the vehicle record and has no due reading.
        EXPECT_TRUE(reminder->followsRecord);
        EXPECT_FALSE(reminder->dueOdometer);
    }
}

} // namespace
} // namespace vantrel
