/*
 * Exercises ReminderStore on top of an ExtrasStore kept in a temporary folder, and checks each
 * result by reading the database back through a fresh store. Each case opens an ExtrasStore for
 * reading or writing on the folder and wraps it in a ReminderStore. After writing, the case closes
 * the writer before listed() opens its own reader. The cases cover when the database file first
 * appears, which reminders are refused, how completing a repeating reminder moves its due date and
 * reading, that a batch of completions is all or nothing, and how a version-two database is
 * upgraded while a newer one is only read.
 */
#include "extras/ReminderStore.h"
#include "extras/ExtrasSchema.h"
#include "extras/ExtrasStore.h"
#include "extras/Sqlite.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vantrel {
namespace {

// Each case gets its own empty temporary folder, removed with the fixture, so no database carries
// over from one case to the next.
class ReminderStoreTest : public ::testing::Test {
  protected:
    QString folder() const { return dir_.path(); }
    // The path where the extras database would be, used to check whether a case has created it
    // yet.
    QString database() const { return dir_.filePath(ExtrasStore::fileName()); }
    // Returns an empty array when the file cannot be opened, so comparing bytes before and after
    // also covers a file that is missing.
    static QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A repeating reminder with blanks around its text, so adding it also shows the text trimmed;
    // it repeats every 3 months and 3000 miles from its start on 2026-08-30 at 27000.
    static Reminder oilChange() {
        Reminder reminder;
        reminder.text = " Oil and filter ";
        reminder.dueDate = QDate(2026, 11, 30);
        reminder.dueOdometer = 30000;
        reminder.everyMonths = 3;
        reminder.everyMiles = 3000;
        reminder.kind = ReminderKind::OilFilter;
        reminder.note = "5W-30";
        reminder.startDate = QDate(2026, 8, 30);
        reminder.startOdometer = 27000;
        return reminder;
    }
    // Opens a new reader on each call, so it lists only what a writer has already put in the file;
    // a failed open or query fails the case but still returns what was gathered.
    std::vector<Reminder> listed(const QString& vehicle) {
        ExtrasStore extras;
        EXPECT_TRUE(extras.openForReading(folder()).ok());
        ReminderStore store(extras);
        std::vector<Reminder> out;
        EXPECT_TRUE(store.reminders(vehicle, out).ok());
        return out;
    }

    QTemporaryDir dir_;
};

TEST_F(ReminderStoreTest, ReadingNeverMakesTheFileTheFirstReminderDoes) {
    ExtrasStore reader;
    // A store opened for reading on a folder with no database lists nothing and refuses to add,
    // and neither call creates the file.
    ASSERT_TRUE(reader.openForReading(folder()).ok());
    ReminderStore readOnly(reader);
    std::vector<Reminder> out;
    EXPECT_TRUE(readOnly.reminders("CAVALIER", out).ok());
    EXPECT_TRUE(out.empty());
    Reminder reminder = oilChange();
    EXPECT_FALSE(readOnly.add("CAVALIER", reminder).ok());
    EXPECT_FALSE(QFileInfo::exists(database()));

    ExtrasStore writer;
    // Opening for writing does not create the file either: a failed remove leaves it absent, and
    // only the first successful add makes it.
    ASSERT_TRUE(writer.openForWriting(folder()).ok());
    ReminderStore store(writer);
    EXPECT_EQ(store.remove("CAVALIER", 1).error.toStdString(), "CAVALIER has no reminder 1");
    EXPECT_FALSE(QFileInfo::exists(database()));
    // add writes back into the caller's reminder: the first id in a new file is 1 and the text is
    // trimmed, so the stored copy compares equal to it.
    ASSERT_TRUE(store.add("CAVALIER", reminder).ok());
    EXPECT_TRUE(QFileInfo::exists(database()));
    EXPECT_EQ(reminder.id, 1);
    EXPECT_EQ(reminder.text, "Oil and filter");
    // Closed before listed() opens its reader on the same file.
    writer.close();

    // The vehicle is found under a different case from the one it was added with, yet another
    // vehicle sees none of its reminders.
    const std::vector<Reminder> stored = listed("cavalier");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0], reminder);
    EXPECT_TRUE(listed("CORVETTE").empty());
}

// Every refused add leaves the database unwritten, as the last check shows.
TEST_F(ReminderStoreTest, AReminderNeedsATextAndADueDateOrReading) {
    ExtrasStore writer;
    ASSERT_TRUE(writer.openForWriting(folder()).ok());
    ReminderStore store(writer);
    Reminder reminder = oilChange();
    reminder.text = "  ";
    EXPECT_EQ(store.add("CAVALIER", reminder).error.toStdString(),
              "Cannot store the reminder: it has no text");
    reminder = oilChange();
    // Clearing both the due date and the due reading is refused even though the reminder still
    // repeats.
    reminder.dueDate = {};
    reminder.dueOdometer.reset();
    EXPECT_EQ(store.add("CAVALIER", reminder).error.toStdString(),
              "Cannot store the reminder: it has no due date and no due odometer reading");
    reminder = oilChange();
    // A negative interval is refused.
    reminder.everyMiles = -1;
    EXPECT_FALSE(store.add("CAVALIER", reminder).ok());
    reminder = oilChange();
    // A reminder marked as following a record is refused by add as well.
    reminder.followsRecord = true;
    EXPECT_FALSE(store.add("CAVALIER", reminder).ok());
    EXPECT_FALSE(QFileInfo::exists(database()));
}

TEST_F(ReminderStoreTest, UpdateCompleteSnoozeAndDelete) {
    ExtrasStore writer;
    ASSERT_TRUE(writer.openForWriting(folder()).ok());
    ReminderStore store(writer);
    Reminder oil = oilChange();
    // A reminder with a due date and no interval, so completing it marks it done instead of moving
    // it.
    Reminder once;
    once.text = "Replace the wipers";
    once.dueDate = QDate(2027, 1, 5);
    ASSERT_TRUE(store.add("CAVALIER", oil).ok());
    ASSERT_TRUE(store.add("CAVALIER", once).ok());
    Reminder other = oilChange();
    // Added under another vehicle it takes id 3, after the two CAVALIER ids, so ids are shared
    // across vehicles in one file.
    ASSERT_TRUE(store.add("CORVETTE", other).ok());

    // A reminder is found only under its own vehicle.
    EXPECT_EQ(store.complete("CAVALIER", other.id, QDate(2026, 12, 1), 30000).error.toStdString(),
              "CAVALIER has no reminder 3");

    // Repeated every 3 months and 3,000 miles: it starts again from its completion, across the
    // year's end and to the month's last day.
    ASSERT_TRUE(store.complete("CAVALIER", oil.id, QDate(2026, 11, 30), 29850).ok());
    // With no interval the reading may be left out: the reminder is only marked done and keeps its
    // due date of 2027-01-05.
    ASSERT_TRUE(store.complete("CAVALIER", once.id, QDate(2026, 12, 20), std::nullopt).ok());
    std::vector<Reminder> stored = listed("CAVALIER");
    ASSERT_EQ(stored.size(), 2u);
    // From the completion on 2026-11-30, three months on would be 2027-02-30, which does not
    // exist, so the due date falls on 2027-02-28; the reading is 29850 + 3000 = 32850, and the
    // completion becomes the new start.
    EXPECT_EQ(stored[0].dueDate, QDate(2027, 2, 28));
    EXPECT_EQ(stored[0].dueOdometer, 32850);
    EXPECT_EQ(stored[0].startDate, QDate(2026, 11, 30));
    EXPECT_EQ(stored[0].startOdometer, 29850);
    EXPECT_FALSE(stored[0].done);
    EXPECT_EQ(stored[1].dueDate, QDate(2027, 1, 5));
    EXPECT_TRUE(stored[1].done);

    // One repeated by miles needs the reading.
    EXPECT_EQ(
        store.complete("CAVALIER", oil.id, QDate(2027, 3, 1), std::nullopt).error.toStdString(),
        "Cannot complete \"Oil and filter\": it repeats every 3000 miles and needs the "
        "odometer reading");
    // With the reading given, it moves again from 2027-03-01 at 32700 to 2027-06-01 and 35700, and
    // both completions are kept in the order they were made.
    ASSERT_TRUE(store.complete("CAVALIER", oil.id, QDate(2027, 3, 1), 32700).ok());
    std::vector<Completion> history;
    ASSERT_TRUE(store.completions("CAVALIER", oil.id, history).ok());
    const std::vector<Completion> expected = {{QDate(2026, 11, 30), 29850},
                                              {QDate(2027, 3, 1), 32700}};
    EXPECT_EQ(history, expected);

    // Snoozing adds to the due values: 10 days on 2027-06-01 gives 2027-06-11, and 250 miles on
    // 35700 gives 35950; a snooze of zero days is refused.
    ASSERT_TRUE(store.snoozeDays("CAVALIER", oil.id, 10).ok());
    ASSERT_TRUE(store.snoozeMiles("CAVALIER", oil.id, 250).ok());
    EXPECT_FALSE(store.snoozeDays("CAVALIER", oil.id, 0).ok());
    Reminder byMiles;
    byMiles.text = "Rotate the tires";
    byMiles.dueOdometer = 35000;
    // This reminder falls due by reading only, so it cannot be snoozed by days.
    ASSERT_TRUE(store.add("CAVALIER", byMiles).ok());
    EXPECT_EQ(store.snoozeDays("CAVALIER", byMiles.id, 7).error.toStdString(),
              "Cannot snooze \"Rotate the tires\": it has no due date");
    stored = listed("CAVALIER");
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0].dueDate, QDate(2027, 6, 11));
    EXPECT_EQ(stored[0].dueOdometer, 35950);

    // Edited, its completions stay.
    Reminder edited = stored[0];
    edited.text = "Oil";
    edited.kind = ReminderKind::Oil;
    edited.everyMiles = 0;
    ASSERT_TRUE(store.update("CAVALIER", edited).ok());
    EXPECT_EQ(listed("CAVALIER")[0], edited);
    ASSERT_TRUE(store.completions("CAVALIER", oil.id, history).ok());
    EXPECT_EQ(history.size(), 2u);

    // Deleted with its history; the vehicle's files deleted take the rest.
    ASSERT_TRUE(store.remove("CAVALIER", oil.id).ok());
    EXPECT_EQ(store.completions("CAVALIER", oil.id, history).error.toStdString(),
              "CAVALIER has no reminder 1");
    EXPECT_EQ(listed("CAVALIER").size(), 2u);
    // Deleting the vehicle takes its two remaining reminders but leaves the other vehicle's, and
    // the raw count shows no completion rows left in the file.
    ASSERT_TRUE(writer.deleteVehicle("CAVALIER").ok());
    EXPECT_TRUE(listed("CAVALIER").empty());
    EXPECT_EQ(listed("CORVETTE").size(), 1u);
    writer.close();
    // Opened directly and read-only, after the writer is closed, to count the rows of the
    // completion table.
    sqlite::Database db;
    ASSERT_TRUE(db.open(database(), sqlite::Database::Mode::ReadOnly).ok());
    qint64 completions = -1;
    ASSERT_TRUE(db.queryInt("SELECT count(*) FROM completion", completions).ok());
    EXPECT_EQ(completions, 0);
}

TEST_F(ReminderStoreTest, CompletionsOfABatchAreStoredTogetherOrNotAtAll) {
    ExtrasStore writer;
    ASSERT_TRUE(writer.openForWriting(folder()).ok());
    ReminderStore store(writer);
    Reminder oil = oilChange();
    Reminder once;
    once.text = "Replace the wipers";
    once.dueDate = QDate(2027, 1, 5);
    once.kind = ReminderKind::Other;
    ASSERT_TRUE(store.add("CAVALIER", oil).ok());
    ASSERT_TRUE(store.add("CAVALIER", once).ok());

    // The second one of the oil is completed from where the first started it again.
    const std::vector<ReminderCompletion> batch = {{oil.id, {QDate(2026, 11, 30), 29850}},
                                                   {once.id, {QDate(2026, 12, 20), std::nullopt}},
                                                   {oil.id, {QDate(2027, 3, 1), 32700}}};
    ASSERT_TRUE(store.completeEach("CAVALIER", batch).ok());
    std::vector<Reminder> stored = listed("CAVALIER");
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].dueDate, QDate(2027, 6, 1));
    EXPECT_EQ(stored[0].dueOdometer, 35700);
    EXPECT_TRUE(stored[1].done);
    std::vector<Completion> history;
    ASSERT_TRUE(store.completions("CAVALIER", oil.id, history).ok());
    EXPECT_EQ(history, (std::vector<Completion>{batch[0].completion, batch[2].completion}));

    // A refusal anywhere in a batch leaves every reminder and completion as it was.
    const std::vector<ReminderCompletion> refused = {{oil.id, {QDate(2027, 6, 1), 35600}},
                                                     {oil.id, {QDate(2027, 9, 1), std::nullopt}}};
    // The first item of this batch would succeed on its own, but the second lacks the reading the
    // oil reminder needs, so nothing is stored; a batch naming the unknown id 3 is refused in the
    // same way.
    EXPECT_EQ(store.completeEach("CAVALIER", refused).error.toStdString(),
              "Cannot complete \"Oil and filter\": it repeats every 3000 miles and needs the "
              "odometer reading");
    EXPECT_EQ(
        store.completeEach("CAVALIER", {{once.id + 1, {QDate(2027, 6, 1), 1}}}).error.toStdString(),
        "CAVALIER has no reminder 3");
    // The reminders equal the ones listed before both refused batches, and the history still holds
    // only the two completions from the first batch.
    EXPECT_EQ(listed("CAVALIER"), stored);
    ASSERT_TRUE(store.completions("CAVALIER", oil.id, history).ok());
    EXPECT_EQ(history.size(), 2u);
}

TEST_F(ReminderStoreTest, AVersionTwoDatabaseGainsReminders) {
    {
        // Built by hand from only the first two migration steps, with user_version 2 and a vehicle
        // row; the scope closes this connection before the store opens the file.
        sqlite::Database db;
        ASSERT_TRUE(db.open(database(), sqlite::Database::Mode::Create).ok());
        for (int step = 0; step < 2; ++step)
            ASSERT_TRUE(db.exec(extras::migrationSteps()[size_t(step)]).ok());
        ASSERT_TRUE(db.exec("PRAGMA user_version = 2; INSERT INTO vehicle (name, folded) VALUES "
                            "('CAVALIER', 'cavalier')")
                        .ok());
    }
    // Listing through a reader leaves every byte of the old file as it was, so reading never
    // upgrades it.
    const QByteArray before = read(database());
    EXPECT_TRUE(listed("CAVALIER").empty());
    EXPECT_EQ(read(database()), before);

    ExtrasStore writer;
    ASSERT_TRUE(writer.openForWriting(folder()).ok());
    ReminderStore store(writer);
    Reminder reminder = oilChange();
    // The first write upgrades the file, after which user_version reads 3.
    ASSERT_TRUE(store.add("CAVALIER", reminder).ok());
    writer.close();
    EXPECT_EQ(listed("CAVALIER").size(), 1u);
    sqlite::Database db;
    ASSERT_TRUE(db.open(database(), sqlite::Database::Mode::ReadOnly).ok());
    qint64 version = 0;
    ASSERT_TRUE(db.queryInt("PRAGMA user_version", version).ok());
    EXPECT_EQ(version, 3);
}

// Writes one reminder, then marks the file as one schema version past the current one.
TEST_F(ReminderStoreTest, ANewerDatabaseIsReadButNeverChanged) {
    ExtrasStore writer;
    ASSERT_TRUE(writer.openForWriting(folder()).ok());
    ReminderStore store(writer);
    Reminder reminder = oilChange();
    ASSERT_TRUE(store.add("CAVALIER", reminder).ok());
    writer.close();
    {
        sqlite::Database db;
        ASSERT_TRUE(db.open(database(), sqlite::Database::Mode::ReadWrite).ok());
        const QByteArray pragma =
            "PRAGMA user_version = " + QByteArray::number(extras::currentSchemaVersion() + 1);
        ASSERT_TRUE(db.exec(pragma.constData()).ok());
    }
    const QByteArray before = read(database());
    ExtrasStore newer;
    // Opening for writing fails on the newer file, yet the same store still lists the reminder;
    // snooze and remove are refused, and the file's bytes stay as they were.
    EXPECT_FALSE(newer.openForWriting(folder()).ok());
    ReminderStore later(newer);
    std::vector<Reminder> out;
    ASSERT_TRUE(later.reminders("CAVALIER", out).ok());
    EXPECT_EQ(out.size(), 1u);
    EXPECT_FALSE(later.snoozeDays("CAVALIER", reminder.id, 7).ok());
    EXPECT_FALSE(later.remove("CAVALIER", reminder.id).ok());
    EXPECT_EQ(read(database()), before);
}

} // namespace
} // namespace vantrel
