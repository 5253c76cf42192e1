/*
 * Tests LogCompletion, which finds service log entries that complete reminders of a matching kind.
 * A LogCompletion is built from the reminders and fed the log in pieces through add. completions()
 * then gives reminder ids, each with a date and an optional odometer. completeReminder applies
 * each completion to a copy of the reminder, so the due date it leaves can be checked. The cases
 * cover which cost fields and dates count, entries without a reading, and repeating reminders
 * completed more than once in one import.
 */
#include "reminders/LogCompletion.h"
#include "records/ServiceRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace vantrel {
namespace {

// A new entry: its stored date, its reading and the one cost that matters to the case.
struct Entry {
    const char* date;
    float odometer;
    // Points at the ServiceRecord cost field the entry sets, so one Entry type serves every kind.
    float ServiceRecord::*cost;
    float amount;
    // Only the oil cases set quarts; every other entry leaves them at 0.
    qint16 quarts = 0;
};

QByteArray logOf(const std::vector<Entry>& entries) {
    QByteArray log;
    for (const Entry& entry : entries) {
        ServiceRecord record;
        record.Date = QString::fromLatin1(entry.date);
        record.Odometer = entry.odometer;
        record.Quarts = entry.quarts;
        record.*entry.cost = entry.amount;
        log += encodeService(record);
    }
    return log;
}

// Every reminder gets id 7, the id each completion must carry, and starts at 20,000 miles. Without
// a month interval it is due six months after its start. With a mile interval it is due that many
// miles past 20,000.
Reminder reminder(ReminderKind kind, QDate start, int everyMonths = 0, qint64 everyMiles = 0) {
    Reminder made;
    made.id = 7;
    made.text = "Service";
    made.kind = kind;
    made.startDate = start;
    made.startOdometer = 20000;
    made.dueDate = start.addMonths(everyMonths > 0 ? everyMonths : 6);
    made.dueOdometer = everyMiles > 0 ? std::optional<qint64>(20000 + everyMiles) : std::nullopt;
    made.everyMonths = everyMonths;
    made.everyMiles = everyMiles;
    return made;
}

// An oil reminder that is already done, which no entry may complete.
Reminder doneOne() {
    Reminder made = reminder(ReminderKind::Oil, QDate(2025, 1, 1));
    made.done = true;
    return made;
}

struct Case {
    const char* name;
    Reminder reminder;
    std::vector<Entry> entries;
    std::vector<Completion> completions;
    QDate dueAfter; // the due date the last completion leaves
};

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
const QDate Start(2025, 10, 1);

TEST(LogCompletionTest, EntriesCompleteTheRemindersOfTheirKindFromTheStartOn) {
    using R = ServiceRecord;
    // In the three-month case, the second entry of 11/15/25 adds nothing to the first, and
    // 12/01/25 is an Other cost, not OilFilter; completing on 02/20/26 leaves 05/20/26 due, three
    // months on. For oil, 5 quarts at a price of 0 do not count, while 5 at 4 do, and that entry's
    // reading of 0 gives no odometer.
    const std::vector<Case> cases = {
        {"the kind after the start",
         reminder(ReminderKind::OilFilter, Start),
         {{"10/02/25", 21000, &R::OilFilter, 8.5f}},
         {{QDate(2025, 10, 2), 21000}},
         {}},
        {"on the start's own day",
         reminder(ReminderKind::Coolant, Start),
         {{"10/01/25", 21000, &R::Coolant, 12}},
         {{Start, 21000}},
         {}},
        {"another kind",
         reminder(ReminderKind::OilFilter, Start),
         {{"10/02/25", 21000, &R::AirFilter, 8.5f}},
         {},
         {}},
        {"before the start",
         reminder(ReminderKind::OilFilter, Start),
         {{"09/30/25", 21000, &R::OilFilter, 8.5f}},
         {},
         {}},
        {"a cost of 0, below 0 or not a number",
         reminder(ReminderKind::Lube, Start),
         {{"10/02/25", 21000, &R::Lube, 0},
          {"10/03/25", 21000, &R::Lube, -4},
          {"10/04/25", 21000, &R::Lube, NaN}},
         {},
         {}},
        {"an undated entry",
         reminder(ReminderKind::Fluid, Start),
         {{"  /  /  ", 21000, &R::Fluid, 9}, {"02/30/26", 21000, &R::Fluid, 9}},
         {},
         {}},
        {"a done one", doneOne(), {{"10/02/25", 21000, &R::PricePerQuart, 4, 5}}, {}, {}},
        {"oil by its quarts and their price",
         reminder(ReminderKind::Oil, Start),
         {{"10/02/25", 21000, &R::PricePerQuart, 0, 5}, {"10/03/25", 0, &R::PricePerQuart, 4, 5}},
         {{QDate(2025, 10, 3), std::nullopt}},
         {}},
        {"repairs, warranty or not",
         reminder(ReminderKind::Repairs, Start),
         {{"10/02/25", 21000, &R::Warranty, 0}, {"10/05/25", 21300, &R::NonWarranty, 150}},
         {{QDate(2025, 10, 5), 21300}},
         {}},
        {"repeating, twice in one import across the year's end",
         reminder(ReminderKind::OilFilter, Start, 3),
         {{"11/15/25", 21500, &R::OilFilter, 8},
          {"11/15/25", 21510, &R::OilFilter, 8},
          {"12/01/25", 21800, &R::Other, 8},
          {"02/20/26", 24500, &R::OilFilter, 8}},
         {{QDate(2025, 11, 15), 21500}, {QDate(2026, 2, 20), 24500}},
         QDate(2026, 5, 20)},
        {"repeating by miles, the entry without a reading left for the next",
         reminder(ReminderKind::Other, Start, 0, 5000),
         {{"10/10/25", 0, &R::Other, 30}, {"10/20/25", 22100, &R::Other, 30}},
         {{QDate(2025, 10, 20), 22100}},
         {}},
        {"repeating by months, the entry without a reading kept as it is",
         reminder(ReminderKind::AirFilter, Start, 12),
         {{"10/10/25", 0, &R::AirFilter, 14}},
         {{QDate(2025, 10, 10), std::nullopt}},
         QDate(2026, 10, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCompletion completion({c.reminder});
        const QByteArray log = logOf(c.entries);
        // In two pieces, as a long import is read.
        const qsizetype half = (c.entries.size() / 2) * ServiceRecordLength;
        completion.add(QByteArrayView(log).first(half));
        completion.add(QByteArrayView(log).sliced(half));
        std::vector<Completion> made;
        Reminder after = c.reminder;
        // Completions are applied in the order given, so the last one sets the due date checked
        // below.
        for (const ReminderCompletion& each : completion.completions()) {
            EXPECT_EQ(each.id, 7);
            made.push_back(each.completion);
            completeReminder(after, each.completion.date, each.completion.odometer);
        }
        EXPECT_EQ(made, c.completions);
        // An invalid dueAfter means the case does not check the due date.
        if (c.dueAfter.isValid())
            EXPECT_EQ(after.dueDate, c.dueAfter);
    }
}

// Only the second list holds a reminder that has a kind and is not done. A reminder that follows
// the vehicle record is not wanted even though it has a kind.
TEST(LogCompletionTest, OnlyRemindersWithAKindAndNotDoneAreWanted) {
    Reminder noKind = reminder(ReminderKind::Oil, Start);
    noKind.kind.reset();
    Reminder insurance = reminder(ReminderKind::Other, Start);
    insurance.followsRecord = true;
    EXPECT_FALSE(LogCompletion({noKind, doneOne(), insurance}).wanted());
    EXPECT_TRUE(LogCompletion({noKind, reminder(ReminderKind::Oil, Start)}).wanted());
}

} // namespace
} // namespace vantrel
