/*
 * Tests how saving a new entry in the service window marks reminders done in the folder's extras
 * database. The fixture writes a blank vehicle file MYCAR and a five-entry log. storeOilChange
 * puts one oil reminder into the database, saveOilChange drives the main window into Add and saves
 * an oil change, and reminders reads the stored reminders back. The tests cover a reminder that
 * gets completed, a folder with no database, and a database stamped as newer that must stay byte
 * for byte unchanged.
 */
#include "service/FrmBrowse.h"

#include "ServiceFixtures.h"
#include "extras/ExtrasStore.h"
#include "extras/ReminderStore.h"
#include "extras/Sqlite.h"
#include "records/ProgramState.h"
#include "shell/FrmCar.h"
#include "support/VehicleListSteps.h"
#include "support/WindowTest.h"
#include "toolkit/TextBox.h"

#include <QAction>
#include <QPushButton>

namespace vantrel::test {
namespace {

// The log name the window uses for vehicle MYCAR.
const QString ServiceFile = QStringLiteral("MYCAR.DAT");

// A new entry saved in the service window completes the vehicle's reminders of its kind, without
// a word, and a folder without the companion database stays without one.
class BrowseReminderTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        writeFile(QStringLiteral("MYCAR"), QByteArray(593, ' '));
        // Five sample entries already in the log, so the saved entry becomes the sixth record.
        writeFile(ServiceFile, sampleLog(5));
    }

    // Stores an oil change of MYCAR due since 01/01/98, done once.
    void storeOilChange() {
        // The database is opened for writing only to store the reminder; it is closed again when
        // this method returns, before the window runs.
        ExtrasStore extras;
        ASSERT_TRUE(extras.openForWriting(folder->path()).ok());
        ReminderStore store(extras);
        // The reminder's kind is Oil, the same kind as the quarts-and-price entry saveOilChange
        // types, so that save is the one expected to complete it.
        Reminder oil;
        oil.text = QStringLiteral("Oil");
        oil.kind = ReminderKind::Oil;
        oil.startDate = QDate(1998, 1, 1);
        oil.dueDate = QDate(1998, 2, 1);
        ASSERT_TRUE(store.add(QStringLiteral("MYCAR"), oil).ok());
    }

    // Types a new oil change of 02/14/98 at 45,678 miles in the window's Add and saves it.
    void saveOilChange() {
        frmCar().Show();
        ASSERT_NO_FATAL_FAILURE(clickVehicle(QStringLiteral("MYCAR")));
        choose(frmCar().control<QAction>("mnuGas"));
        // Only date, quarts, price per quart and odometer are typed; every other box keeps what
        // Add mode gave it.
        for (const auto& [name, keys] : {std::pair{"txtDate", "02/14/98"},
                                         {"txtQuarts", "5"},
                                         {"txtPricePerQuart", "2.1"},
                                         {"txtOdometer", "45678"}}) {
            TextBox* box = frmBrowse().control<TextBox>(name);
            box->setFocus();
            box->selectAll();
            typeInto(box, QString::fromLatin1(keys));
        }
        click(frmBrowse().control<QPushButton>("cmdSave"));
        // Six records prove Save appended after the five sample entries; the ASSERT stops callers
        // that wrap this in ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(readFile(ServiceFile).size(), 6 * ServiceRecordLength);
    }

    // Uses EXPECT rather than ASSERT because gtest's fatal assertions cannot be used in a function
    // that returns a value.
    std::vector<Reminder> reminders() {
        ExtrasStore extras;
        EXPECT_TRUE(extras.openForReading(folder->path()).ok());
        ReminderStore store(extras);
        std::vector<Reminder> out;
        EXPECT_TRUE(store.reminders(QStringLiteral("MYCAR"), out).ok());
        return out;
    }
};

TEST_F(BrowseReminderTest, SaveOfANewEntryCompletesTheReminderOfItsKind) {
    storeOilChange();
    ASSERT_NO_FATAL_FAILURE(saveOilChange());
    // Completing the reminder raises no message.
    EXPECT_TRUE(platform.messages.empty());
    const std::vector<Reminder> after = reminders();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_TRUE(after[0].done);
    ExtrasStore extras;
    ASSERT_TRUE(extras.openForReading(folder->path()).ok());
    ReminderStore store(extras);
    std::vector<Completion> history;
    ASSERT_TRUE(store.completions(QStringLiteral("MYCAR"), after[0].id, history).ok());
    // The completion keeps the saved entry's date 02/14/98 and odometer 45678 as typed in
    // saveOilChange.
    EXPECT_EQ(history, (std::vector<Completion>{{QDate(1998, 2, 14), 45678}}));
}

TEST_F(BrowseReminderTest, AFolderWithoutTheDatabaseStaysWithoutOne) {
    ASSERT_NO_FATAL_FAILURE(saveOilChange());
    EXPECT_TRUE(platform.messages.empty());
    // With no database present beforehand, the save must not create one.
    EXPECT_FALSE(fileExists(ExtrasStore::fileName()));
}

TEST_F(BrowseReminderTest, ADatabaseThatCannotBeChangedIsToldOfAfterTheSave) {
    storeOilChange();
    {
        // The block closes the database before the window opens it; raising user_version makes the
        // store read the file as written by a newer version, as the expected message shows.
        sqlite::Database db;
        ASSERT_TRUE(db.open(path(ExtrasStore::fileName()), sqlite::Database::Mode::ReadWrite).ok());
        ASSERT_TRUE(db.exec("PRAGMA user_version = 99").ok());
    }
    // Kept so the test can show the save did not touch the database.
    const QByteArray newer = readFile(ExtrasStore::fileName());
    ASSERT_NO_FATAL_FAILURE(saveOilChange());
    ASSERT_EQ(platform.messages.size(), 1u);
    // The save itself succeeds, so the warning comes after it and names both the read-only state
    // and the reminders left undone.
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("Vantrel Extras.db was written by a newer version of Vantrel: its "
                             "notes, marks, tags, attachments and reminders are shown but cannot "
                             "be changed\nThe reminders the new entries complete were not marked "
                             "as done."));
    EXPECT_EQ(platform.messages[0].code, MbExclamation);
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("Save"));
    // Byte equality shows the reminder was not marked done.
    EXPECT_EQ(readFile(ExtrasStore::fileName()), newer);
}

} // namespace
} // namespace vantrel::test
