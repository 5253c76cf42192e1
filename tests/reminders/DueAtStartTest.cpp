/*
 * Tests rowsDueAtStart, which lists what is due or soon for each vehicle file in a folder. Each
 * test runs in a fresh temporary folder made current in SetUp. Vehicle files are written there by
 * name, with only their insurance date set. Reminders are added through an ExtrasStore opened on
 * that folder. listed() reads the rows for a fixed today and returns them as "vehicle:text"
 * strings, in the order returned.
 */
#include "reminders/DueAtStart.h"

#include "extras/ExtrasSchema.h"
#include "extras/ExtrasStore.h"
#include "extras/ReminderStore.h"
#include "extras/Sqlite.h"
#include "records/VehicleRecord.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vantrel {
namespace {

// A fixed today keeps what is due or soon from changing with the clock.
const QDate Today(2026, 12, 15);

class DueAtStartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        previous_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    }
    void TearDown() override { QDir::setCurrent(previous_); }

    // An ASSERT failing here returns only from this helper, not from the test that called it.
    static void write(const QString& name, const QByteArray& bytes) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static void writeVehicle(const QString& name, const char* insuranceDate) {
        VehicleRecord record;
        record.InsDate = QString::fromLatin1(insuranceDate);
        write(name, encodeVehicle(record));
    }
    // Each reminder opens the store anew for writing, on the test's own folder.
    void add(const QString& vehicle, const char* text, QDate due) {
        ExtrasStore extras;
        ASSERT_TRUE(extras.openForWriting(dir_.path()).ok());
        ReminderStore store(extras);
        Reminder reminder;
        reminder.text = QString::fromLatin1(text);
        reminder.dueDate = due;
        ASSERT_TRUE(store.add(vehicle, reminder).ok());
    }
    QStringList listed() const {
        QStringList texts;
        for (const ReminderRow& row : rowsDueAtStart(dir_.path(), Today, {}))
            texts << row.vehicle + u':' + row.reminder.text;
        return texts;
    }

    QTemporaryDir dir_;
    QString previous_;
};

// Brakes is past due, TRUCK's insurance on 12/20/26 is 5 days away and Plates 15, so they come in
// that order. Tyres lies months away. CIVIC's empty insurance date gives no insurance reminder,
// notes.txt is not a vehicle file, and SOLD has no file.
TEST_F(DueAtStartTest, ListsWhatIsDueOrSoonOfEveryVehicleFileMostUrgentFirst) {
    writeVehicle("CIVIC", "");
    writeVehicle("TRUCK", "12/20/26");
    write("notes.txt", "no vehicle");
    add("CIVIC", "Tyres", QDate(2027, 6, 1));
    add("CIVIC", "Plates", QDate(2026, 12, 30));
    add("TRUCK", "Brakes", QDate(2026, 12, 1));
    // The reminders of a vehicle whose file is gone are no vehicle's of the folder.
    add("SOLD", "Belt", QDate(2026, 11, 1));
    EXPECT_EQ(listed(),
              (QStringList{"TRUCK:Brakes", "TRUCK:Insurance premium due", "CIVIC:Plates"}));
}

TEST_F(DueAtStartTest, NothingWhenNothingIsDueOrSoon) {
    writeVehicle("CIVIC", "06/01/27");
    add("CIVIC", "Tyres", QDate(2027, 6, 1));
    EXPECT_TRUE(listed().isEmpty());
}

// The insurance alone is due in each: it comes from the vehicle record, so a folder without a
// database lists it; a damaged database lists nothing rather than a part. Neither is touched.
TEST_F(DueAtStartTest, TheDatabaseIsNeitherMadeNorChangedAndADamagedOneListsNothing) {
    struct Case {
        const char* what;
        QByteArray database; // empty: none
        QStringList listed;
    };
    const QByteArray damaged = QByteArray("not a database at all ").repeated(100);
    for (const Case& each : {Case{"no database", {}, {"CIVIC:Insurance premium due"}},
                             Case{"a damaged database", damaged, {}}}) {
        SCOPED_TRACE(each.what);
        // Removed first so that the damaged file of one case is not left for the next.
        QFile::remove(ExtrasStore::fileName());
        writeVehicle("CIVIC", "12/01/26");
        if (!each.database.isEmpty())
            write(ExtrasStore::fileName(), each.database);
        EXPECT_EQ(listed(), each.listed);
        QFile file(ExtrasStore::fileName());
        // A file that cannot be opened reads as empty, so for the case without a database this
        // also checks that listing made no file.
        EXPECT_EQ(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray(), each.database);
    }
}

TEST_F(DueAtStartTest, ADatabaseOfANewerVersionIsReadAllTheSame) {
    writeVehicle("CIVIC", "");
    add("CIVIC", "Plates", QDate(2026, 12, 30));
    {
        // Raises the stored user_version to one above the schema version this build knows. The
        // block closes the database before listing opens it.
        sqlite::Database db;
        ASSERT_TRUE(db.open(ExtrasStore::fileName(), sqlite::Database::Mode::ReadWrite).ok());
        const QByteArray pragma =
            "PRAGMA user_version = " + QByteArray::number(extras::currentSchemaVersion() + 1);
        ASSERT_TRUE(db.exec(pragma.constData()).ok());
    }
    EXPECT_EQ(listed(), QStringList{"CIVIC:Plates"});
}

} // namespace
} // namespace vantrel
