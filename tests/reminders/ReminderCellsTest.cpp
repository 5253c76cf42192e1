/*
 * Checks how reminder cells are turned into text and how typed reminder fields are read into a
 * Reminder. The repeat, predicted-date, date, due-reading and urgency texts are compared with what
 * the window shows. readReminderFields must either fill the reminder or refuse with a message
 * naming the field and leave the reminder as it was. fieldsOf and readReminderFields are checked
 * as a round trip.
 */
#include "reminders/ReminderCells.h"
#include "reminders/ReminderInput.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(ReminderCellsTest, RepeatsPredictionsAndReadingsReadAsTheWindowShowsThem) {
    struct Case {
        int months;
        qint64 miles;
        const char* text;
    };
    // Zero months and zero miles give no text. One month reads "every month", not "every 1
    // months". Miles are grouped by thousands, and when both parts are set they are joined as
    // months " / " miles.
    for (const Case& c :
         {Case{0, 0, ""}, Case{1, 0, "every month"}, Case{3, 0, "every 3 months"},
          Case{0, 500, "every 500 miles"}, Case{3, 3000, "every 3 months / 3,000 miles"},
          Case{24, 100000, "every 24 months / 100,000 miles"}}) {
        Reminder reminder;
        reminder.everyMonths = c.months;
        reminder.everyMiles = c.miles;
        EXPECT_EQ(repeatText(reminder), QString::fromLatin1(c.text)) << c.text;
    }
    // A default DueState has no prediction and so gives an empty text. A Predicted state prefixes
    // its date with "about".
    DueState state;
    EXPECT_EQ(predictedText(state), QString());
    state.prediction = Prediction::Predicted;
    state.predictedDate = QDate(1999, 4, 2);
    EXPECT_EQ(predictedText(state), QStringLiteral("about 04/02/99"));
    state.prediction = Prediction::NotEnoughReadings;
    EXPECT_EQ(predictedText(state), QStringLiteral("not enough dated readings"));
    // Dates are written MM/DD/YY with a two-digit year, so 2031-01-05 becomes "01/05/31". An
    // invalid QDate gives an empty text rather than a malformed one.
    EXPECT_EQ(reminderDateText(QDate(2031, 1, 5)), QStringLiteral("01/05/31"));
    EXPECT_EQ(reminderDateText(QDate()), QString());
    Reminder byReading;
    // A reminder whose dueOdometer is unset shows nothing. A set reading is grouped by thousands,
    // as 1234567 becomes "1,234,567".
    EXPECT_EQ(dueReadingText(byReading), QString());
    byReading.dueOdometer = 1234567;
    EXPECT_EQ(dueReadingText(byReading), QStringLiteral("1,234,567"));
    EXPECT_EQ(urgencyText(Urgency::NotYet), QStringLiteral("Not yet"));
}

// Each refused case breaks exactly one rule and names it. The last case passes every rule at once:
// padded text, a one-digit month and day with a four-digit year, and readings written with a
// thousands comma.
TEST(ReminderInputTest, TypedFieldsAreReadOrRefusedWithWhichFieldAndTheReminderKept) {
    struct Case {
        ReminderFields fields;
        const char* error; // empty when the fields read
    };
    // Months and miles default to empty strings, which the cases treat as no repeat.
    const auto fields = [](QString text, QString date, QString odometer, QString months = {},
                           QString miles = {}) {
        ReminderFields typed;
        typed.text = std::move(text);
        typed.dueDate = std::move(date);
        typed.dueOdometer = std::move(odometer);
        typed.everyMonths = std::move(months);
        typed.everyMiles = std::move(miles);
        return typed;
    };
    const Case cases[] = {
        {fields("  ", "04/02/99", ""), "Type what is to be done."},
        {fields("Oil", "", ""), "Type a due date, a due odometer reading or both."},
        {fields("Oil", "02/30/99", ""), "The due date 02/30/99 is no date: type it as MM/DD/YY."},
        {fields("Oil", "", "12.5"), "The due odometer reading must be a whole number of miles."},
        {fields("Oil", "", "-3"), "The due odometer reading must be a whole number of miles."},
        {fields("Oil", "", "3000", "x"),
         "The months between repeats must be a whole number up to 1200."},
        {fields("Oil", "", "3000", "1201"),
         "The months between repeats must be a whole number up to 1200."},
        {fields("Oil", "", "3000", "", "1e3"),
         "The miles between repeats must be a whole number of miles."},
        {fields(" Oil ", "4/2/1999", "3,000", "3", "3,000"), ""},
    };
    for (const Case& c : cases) {
        Reminder reminder;
        // The reminder starts out with values the typed fields don't carry. A copy is taken so
        // that a refusal can be shown to change nothing at all.
        reminder.id = 7;
        reminder.text = QStringLiteral("kept");
        reminder.startDate = QDate(1998, 1, 1);
        const Reminder before = reminder;
        const FileStatus read = readReminderFields(c.fields, reminder);
        EXPECT_EQ(read.error, QString::fromLatin1(c.error)) << c.error;
        if (!read.ok()) {
            EXPECT_EQ(reminder, before);
            continue;
        }
        // A successful read must still leave id and startDate as they were, because the fields
        // have no place for them.
        EXPECT_EQ(reminder.id, 7);
        EXPECT_EQ(reminder.startDate, QDate(1998, 1, 1));
        EXPECT_EQ(reminder.text, QStringLiteral("Oil"));
        EXPECT_EQ(reminder.dueDate, QDate(1999, 4, 2));
        EXPECT_EQ(reminder.dueOdometer, 3000);
        EXPECT_EQ(reminder.everyMonths, 3);
        EXPECT_EQ(reminder.everyMiles, 3000);
    }
}

// Every field that fieldsOf writes, kind and note with its line break included, must read back to
// an equal Reminder.
TEST(ReminderInputTest, AStoredReminderComesBackFromItsFields) {
    Reminder reminder;
    reminder.text = QStringLiteral("Oil and filter");
    reminder.dueDate = QDate(2027, 3, 1);
    reminder.dueOdometer = 45000;
    reminder.everyMonths = 6;
    reminder.everyMiles = 5000;
    reminder.kind = ReminderKind::OilFilter;
    reminder.note = QStringLiteral("two lines\nof note");
    const ReminderFields fields = fieldsOf(reminder);
    EXPECT_EQ(fields.dueDate, QStringLiteral("03/01/27"));
    Reminder read;
    ASSERT_TRUE(readReminderFields(fields, read).ok());
    EXPECT_EQ(read, reminder);
    // `read` still holds 45000 and 5000 from the first round trip. Comparing it again therefore
    // shows that an empty odometer field clears the reading instead of keeping the old one.
    reminder.dueOdometer.reset();
    reminder.everyMiles = 0;
    ASSERT_TRUE(readReminderFields(fieldsOf(reminder), read).ok());
    EXPECT_EQ(read, reminder) << "an empty reading is none, not 0";
}

} // namespace
} // namespace vantrel
