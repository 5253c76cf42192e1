/*
 * Checks how one vehicle's reminder rows are built from its record and stored reminders, how
 * sortByUrgency orders rows across vehicles, and when a set of reminders needs the odometer log.
 * Today is fixed so that each urgency is fixed.
 */
#include "reminders/ReminderRows.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

const QDate Today(2026, 12, 15);

// Builds a reminder with only an id, text, due date and optional due odometer reading, with
// everything else left at its default.
Reminder reminder(qint64 id, const char* text, QDate due, std::optional<qint64> odometer = {}) {
    Reminder made;
    made.id = id;
    made.text = QString::fromLatin1(text);
    made.dueDate = due;
    made.dueOdometer = odometer;
    return made;
}

// The record's insurance date adds a row that follows the record. It comes after the stored
// reminder. Due 21 days after Today, it counts as Soon, while the June inspection counts as
// NotYet. An insurance date that does not read as a date adds no row, not even an empty one.
TEST(ReminderRows, TheInsuranceFollowsTheStoredRemindersWhenItsDateReads) {
    VehicleRecord record;
    record.InsDate = "01/05/27";
    const std::vector<ReminderRow> rows = reminderRows(
        "CIVIC", record, {reminder(1, "Inspection", QDate(2027, 6, 1))}, {}, Today, {});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].reminder.text, "Insurance premium due");
    EXPECT_TRUE(rows[1].reminder.followsRecord);
    EXPECT_EQ(rows[1].state.urgency, Urgency::Soon);
    EXPECT_EQ(rows[0].state.urgency, Urgency::NotYet);

    record.InsDate = "soon";
    EXPECT_EQ(reminderRows("CIVIC", record, {}, {}, Today, {}).size(), 0u);
}

// Each reminder is built on its own under a vehicle name that differs only in case. The sort must
// therefore merge rows made separately.
TEST(ReminderRows, SortedByUrgencyThenFirstDateThenVehicleAndText) {
    Reminder done = reminder(9, "Wipers", QDate(2026, 1, 1));
    done.done = true;
    // The highest reading of 1000 puts the "Oil" reminder at 5000 miles well short of due. It has
    // no date, so it sorts after every dated reminder that is not done.
    OdometerReadings none;
    none.highest = 1000;
    std::vector<ReminderRow> rows;
    for (const auto& [vehicle, each] : std::vector<std::pair<QString, Reminder>>{
             {"truck", done},
             {"Truck", reminder(2, "Tyres", QDate(2027, 3, 1))},
             {"civic", reminder(3, "Oil", {}, 5000)},
             {"Truck", reminder(4, "Brakes", QDate(2026, 12, 1))},
             {"CIVIC", reminder(5, "Plates", QDate(2026, 12, 30))},
             {"civic", reminder(6, "Belt", QDate(2026, 12, 10))},
             {"Civic", reminder(7, "Air", QDate(2026, 12, 30))}}) {
        const std::vector<ReminderRow> made = reminderRows(vehicle, {}, {each}, none, Today, {});
        rows.insert(rows.end(), made.begin(), made.end());
    }
    sortByUrgency(rows);
    QStringList order;
    for (const ReminderRow& row : rows)
        order << row.reminder.text;
    // Due by date first (the earlier first), then soon (same day: by vehicle, then text), then
    // not yet with a date, then one without any date, then done.
    EXPECT_EQ(order.join(u',').toStdString(), "Brakes,Belt,Air,Plates,Tyres,Oil,Wipers");
    // rows[3] is "Plates", which is Soon. rows[4] is "Tyres", which is NotYet, so the due-or-soon
    // test flips between them.
    EXPECT_TRUE(isDueOrSoon(rows[3]));
    EXPECT_FALSE(isDueOrSoon(rows[4]));
}

// A done reminder by reading, or an open reminder by date only, needs no log. One open reminder
// with a due odometer reading is enough to need it.
TEST(ReminderRows, OnlyAnOpenReminderByReadingNeedsTheLog) {
    Reminder closed = reminder(1, "Oil", {}, 5000);
    closed.done = true;
    EXPECT_FALSE(needsReadings({reminder(2, "Plates", Today), closed}));
    EXPECT_TRUE(needsReadings({reminder(2, "Plates", Today), reminder(3, "Oil", {}, 9000)}));
}

} // namespace
} // namespace vantrel
