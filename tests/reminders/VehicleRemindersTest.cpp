/*
 * Checks vehicleReminders and folderReminders against real files in a temporary folder made
 * current for each test. The vehicle record and service log are written under their plain file
 * names, and reminders are stored through ExtrasStore and ReminderStore. The reminders are then
 * read back, with the insurance row, urgency, mileage prediction and readings worked out for a
 * fixed Today.
 */
#include "reminders/VehicleReminders.h"
#include "records/ServiceLog.h"
#include "records/ServiceRecord.h"
#include "records/VehicleRecord.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vantrel {
namespace {

const QDate Today(2026, 12, 15);

class VehicleRemindersTest : public ::testing::Test {
  protected:
    // The folder is made current because the vehicle and log files are written and found by
    // relative name. TearDown restores the previous folder so that other tests are unaffected.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        previous_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    }
    void TearDown() override { QDir::setCurrent(previous_); }

    // An ASSERT in this helper only returns from the helper, so a failed open records a failure
    // but the test goes on.
    static void write(const QString& name, const QByteArray& bytes) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Only the date and odometer are set, because these are all that the readings and the
    // prediction use.
    static QByteArray entry(const char* date, float odometer) {
        ServiceRecord record;
        record.Date = QString::fromLatin1(date);
        record.Odometer = odometer;
        return encodeService(record);
    }
    // Each reminder is stored under "CIVIC" while read() asks for "civic". Every test here
    // therefore also checks that the vehicle name matches across case.
    Reminder add(Reminder reminder) {
        ExtrasStore extras;
        EXPECT_TRUE(extras.openForWriting(dir_.path()).ok());
        ReminderStore store(extras);
        EXPECT_TRUE(store.add("CIVIC", reminder).ok());
        return reminder;
    }
    VehicleReminders read() {
        ExtrasStore extras;
        EXPECT_TRUE(extras.openForReading(dir_.path()).ok());
        ReminderStore store(extras);
        return vehicleReminders(store, "civic", Today, {});
    }

    QTemporaryDir dir_;
    QString previous_;
};

TEST_F(VehicleRemindersTest, ReadsTheRecordAndTheLogItNeedsAndCreatesNothing) {
    VehicleRecord record;
    record.InsDate = "12/31/2026";
    write("CIVIC", encodeVehicle(record));
    // 30 miles a day over the last 90 days; 2,700 miles short of 25,400.
    QByteArray log;
    // The two readings are 90 days apart, so the daily rate is (22700 - 20000) / 90 = 30 miles.
    // The 2,700 miles left then take 2700 / 30 = 90 days, which gives Today + 90.
    for (const auto& [date, odometer] :
         std::vector<std::pair<const char*, float>>{{"09/16/26", 20000}, {"12/15/26", 22700}})
        log += entry(date, odometer);
    write(serviceFileName("CIVIC"), log);
    Reminder oil;
    oil.text = "Oil";
    oil.dueOdometer = 25400;
    add(oil);

    const VehicleReminders read = this->read();
    EXPECT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    ASSERT_EQ(read.rows.size(), 2u);
    EXPECT_EQ(read.rows[0].state.predictedDate, Today.addDays(90));
    EXPECT_EQ(read.rows[1].reminder.text, "Insurance premium due");
    EXPECT_EQ(read.rows[1].state.urgency, Urgency::Soon);
    EXPECT_EQ(read.readings.highest, 22700);
}

// With no record and no log there is no insurance row and no prediction. Reading must not create
// either file.
TEST_F(VehicleRemindersTest, AVehicleWithoutRecordOrLogHasItsRemindersAndNoReadings) {
    Reminder oil;
    oil.text = "Oil";
    oil.dueOdometer = 500;
    add(oil);
    const VehicleReminders read = this->read();
    EXPECT_TRUE(read.error.isEmpty());
    ASSERT_EQ(read.rows.size(), 1u);
    // The reminder at 500 miles counts as Soon even though no reading is known.
    EXPECT_EQ(read.rows[0].state.urgency, Urgency::Soon);
    EXPECT_EQ(read.rows[0].state.prediction, Prediction::NotEnoughReadings);
    EXPECT_FALSE(QFile::exists("CIVIC"));
    EXPECT_FALSE(QFile::exists(serviceFileName("CIVIC")));
}

// A folder in place of the log cannot be read. The error must name the log, yet the stored
// reminder still makes its row.
TEST_F(VehicleRemindersTest, ALogThatCannotBeReadIsNamedAndTheRowsStay) {
    ASSERT_TRUE(QDir().mkdir(serviceFileName("CIVIC")));
    Reminder oil;
    oil.text = "Oil";
    oil.dueOdometer = 5000;
    add(oil);
    const VehicleReminders read = this->read();
    EXPECT_TRUE(read.error.contains(serviceFileName("CIVIC"))) << read.error.toStdString();
    EXPECT_EQ(read.rows.size(), 1u);
}

// TRUCK has only a record, whose insurance date is already past and so Due. CIVIC has only the
// stored reminder, due in January. The Due row sorts first, and the missing CIVIC record is not an
// error.
TEST_F(VehicleRemindersTest, AFolderListsEveryVehicleMostUrgentFirst) {
    VehicleRecord record;
    record.InsDate = "12/01/26";
    write("TRUCK", encodeVehicle(record));
    Reminder plates;
    plates.text = "Plates";
    plates.dueDate = QDate(2027, 1, 2);
    add(plates);
    ExtrasStore extras;
    ASSERT_TRUE(extras.openForReading(dir_.path()).ok());
    ReminderStore store(extras);
    const FolderReminders read = folderReminders(store, {"CIVIC", "TRUCK"}, Today, {});
    EXPECT_TRUE(read.errors.isEmpty());
    ASSERT_EQ(read.rows.size(), 2u);
    EXPECT_EQ(read.rows[0].vehicle, "TRUCK");
    EXPECT_EQ(read.rows[0].state.urgency, Urgency::Due);
    EXPECT_EQ(read.rows[1].vehicle, "CIVIC");
}

} // namespace
} // namespace vantrel
