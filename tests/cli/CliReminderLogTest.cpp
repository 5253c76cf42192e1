/*
 * Checks how the add, import, export and check commands work with the reminder database kept
 * beside a records folder. storeReminders writes mycar's reminders through ExtrasStore and
 * ReminderStore: an oil change repeated every 3 months and a wash without a kind. The reminders
 * and completions helpers read them back after the program has run. The tests cover entries of a
 * matching kind completing a reminder and moving its due date, exports carrying reminders, and a
 * database the program cannot change, or that does not exist, being left as it is.
 */
#include "cli/CliTest.h"

#include "extras/ReminderStore.h"
#include "extras/Sqlite.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vantrel::test {
namespace {

// The database's file name inside the records folder. Tests read it back byte for byte and check
// whether it exists.
const QString Database = QStringLiteral("Vantrel Extras.db");

// Entries added or imported complete the reminders of their kind; the exports carry them.
class CliReminderLogTest : public CliTest {
  protected:
    // Stores an oil change of mycar, repeated every 3 months from 06/01/99, and a reminder
    // without a kind.
    void storeReminders() {
        // Reminders added to mycar in this order get ids 1 and 2, as the JSON export below
        // expects.
        ExtrasStore extras;
        ASSERT_TRUE(extras.openForWriting(records.path()).ok());
        ReminderStore store(extras);
        Reminder oil;
        oil.text = QStringLiteral("Oil");
        oil.kind = ReminderKind::Oil;
        oil.everyMonths = 3;
        oil.startDate = QDate(1999, 6, 1);
        oil.startOdometer = 300;
        // A completion replaces these: the tests expect startDate, startOdometer and dueDate to
        // follow the completion's date and reading.
        oil.dueDate = QDate(1999, 9, 1);
        ASSERT_TRUE(store.add(QStringLiteral("mycar"), oil).ok());
        Reminder wash;
        wash.text = QStringLiteral("Wash");
        wash.dueDate = QDate(1999, 7, 1);
        ASSERT_TRUE(store.add(QStringLiteral("mycar"), wash).ok());
    }

    std::vector<Reminder> reminders(const QString& folder = {}) const {
        ExtrasStore extras;
        EXPECT_TRUE(extras.openForReading(folder.isEmpty() ? records.path() : folder).ok());
        ReminderStore store(extras);
        std::vector<Reminder> out;
        EXPECT_TRUE(store.reminders(QStringLiteral("mycar"), out).ok());
        return out;
    }

    // Only reminder 1, the oil change, is asked for. The wash has no kind, so no entry is expected
    // to complete it.
    std::vector<Completion> completions(const QString& folder = {}) const {
        ExtrasStore extras;
        EXPECT_TRUE(extras.openForReading(folder.isEmpty() ? records.path() : folder).ok());
        ReminderStore store(extras);
        std::vector<Completion> out;
        EXPECT_TRUE(store.completions(QStringLiteral("mycar"), 1, out).ok());
        return out;
    }
};

TEST_F(CliReminderLogTest, AddCompletesTheReminderOfItsKind) {
    storeReminders();
    ASSERT_EQ(run({"add", "mycar", "Date=07/10/99", "Gallons=9", "Odometer=700"}).status, 0);
    EXPECT_TRUE(completions().empty()) << "fuel alone is no oil change";
    // Quarts with a price completes the oil reminder on 08/20/99 at 900 miles. The 3-month repeat
    // then moves its due date to 11/20/99 and its start odometer to 900.
    const CliRun added =
        run({"add", "mycar", "Date=08/20/99", "Quarts=4", "PricePerQuart=2.5", "Odometer=900"});
    EXPECT_EQ(added.status, 0) << added.err.toStdString();
    EXPECT_EQ(added.err, QString());
    EXPECT_EQ(completions(), (std::vector<Completion>{{QDate(1999, 8, 20), 900}}));
    const std::vector<Reminder> after = reminders();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].dueDate, QDate(1999, 11, 20));
    EXPECT_EQ(after[0].startOdometer, 900);
    EXPECT_EQ(after[1].dueDate, QDate(1999, 7, 1)) << "one without a kind stays";
    EXPECT_FALSE(after[1].done);
}

TEST_F(CliReminderLogTest, AnImportCompletesARepeatingOneTwiceAcrossTheYearsEnd) {
    storeReminders();
    QTemporaryDir elsewhere;
    // Two oil entries on either side of the new year, with an entry between them that completes
    // nothing. The 11/15/99 entry moves the due date to 02/15/00, and the 02/20/00 entry moves it
    // on to 05/20/00.
    ServiceRecord first = entryOf("11/15/99", 0, 0, 4, 2.5f, 1500);
    ServiceRecord second = entryOf("02/20/00", 0, 0, 4, 2.75f, 2600);
    write(QStringLiteral("OTHER"), encodeVehicle(VehicleRecord()));
    write(QStringLiteral("OTHER.DAT"), encodeService(first) +
                                           encodeService(entryOf("12/01/99", 8, 1.1f, 0, 0, 1800)) +
                                           encodeService(second));
    const QString csv = elsewhere.filePath(QStringLiteral("oil.csv"));
    // The entries reach mycar through a CSV exported from OTHER into another folder, so it is the
    // import, not add, that marks the reminder done.
    ASSERT_EQ(run({"export", "OTHER", "-o", csv}).status, 0);
    const CliRun imported = run({"import", "mycar", csv});
    EXPECT_EQ(imported.status, 0) << imported.err.toStdString();
    EXPECT_EQ(imported.err, QString());
    EXPECT_EQ(completions(),
              (std::vector<Completion>{{QDate(1999, 11, 15), 1500}, {QDate(2000, 2, 20), 2600}}));
    EXPECT_EQ(reminders()[0].dueDate, QDate(2000, 5, 20));
}

TEST_F(CliReminderLogTest, ADatabaseThatCannotBeChangedIsToldOfAndTheEntryKept) {
    storeReminders();
    {
        // SQLite's user_version is set to 99 in a block of its own, so db is gone before the
        // program runs. newer keeps the file's bytes to show that the program leaves them
        // untouched.
        sqlite::Database db;
        ASSERT_TRUE(db.open(records.filePath(Database), sqlite::Database::Mode::ReadWrite).ok());
        ASSERT_TRUE(db.exec("PRAGMA user_version = 99").ok());
    }
    const QByteArray newer = read(Database);
    const CliRun added =
        run({"add", "mycar", "Date=08/20/99", "Quarts=4", "PricePerQuart=2.5", "Odometer=900"});
    // The entry is still added and the command succeeds. Only a warning line on standard error
    // says the reminders were not marked.
    EXPECT_EQ(added.status, 0);
    EXPECT_EQ(added.out, QStringLiteral("Added entry 3 to mycar.\n"));
    EXPECT_TRUE(added.err.endsWith(QStringLiteral("vantrel-cli: The reminders the new entries "
                                                  "complete were not marked as done.\n")))
        << added.err.toStdString();
    EXPECT_EQ(read(Database), newer);
}

TEST_F(CliReminderLogTest, AFolderWithoutADatabaseStaysWithoutOne) {
    ASSERT_EQ(
        run({"add", "mycar", "Date=08/20/99", "Quarts=4", "PricePerQuart=2.5", "Odometer=900"})
            .status,
        0);
    // No reminders were stored, so adding an oil entry must not create the database just to record
    // a completion.
    EXPECT_FALSE(QFile::exists(records.filePath(Database)));
}

TEST_F(CliReminderLogTest, TheExportsCarryTheRemindersAndTheirCompletions) {
    storeReminders();
    ASSERT_EQ(
        run({"add", "mycar", "Date=08/20/99", "Quarts=4", "PricePerQuart=2.5", "Odometer=900"})
            .status,
        0);
    QTemporaryDir elsewhere;
    // Exports one vehicle to JSON in another folder and returns the parsed top-level object.
    // Failures are reported, but an empty object comes back rather than stopping the test.
    const auto exported = [&](const char* vehicle) {
        const QString path = elsewhere.filePath(QStringLiteral("%1.json").arg(vehicle));
        const CliRun run = this->run({"export", vehicle, "--json", "-o", path});
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(run.err, QString());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
        return document.object();
    };
    const QJsonObject mycar = exported("mycar");
    EXPECT_EQ(mycar.value("entries").toArray().size(), 3);
    // After the add, Oil's start has moved to the completion (1999-08-20, 900) and its due date
    // three months on. Wash keeps null kind, start date and start odometer, and its completions
    // list is empty.
    const QJsonArray expected = QJsonDocument::fromJson(R"([
{"Completions":[{"Date":"1999-08-20","Odometer":900}],"Done":false,"DueDate":"1999-11-20",
 "DueOdometer":null,"EveryMiles":0,"EveryMonths":3,"Id":1,"Kind":"oil","Note":"",
 "StartDate":"1999-08-20","StartOdometer":900,"Text":"Oil"},
{"Completions":[],"Done":false,"DueDate":"1999-07-01","DueOdometer":null,"EveryMiles":0,
 "EveryMonths":0,"Id":2,"Kind":null,"Note":"","StartDate":null,"StartOdometer":null,
 "Text":"Wash"}])")
                                    .array();
    EXPECT_EQ(mycar.value("reminders").toArray(), expected);
    const QJsonObject car = exported("CAR");
    // keys() is sorted, so the list must be exactly these three, with no reminders key.
    EXPECT_EQ(car.keys(), QStringList({"entries", "summary", "vehicle"}))
        << "a vehicle without reminders has the document as it always was";

    // The copy of the database that export --all writes holds them, and their history.
    const QString all = elsewhere.filePath(QStringLiteral("all"));
    const CliRun copied = run({"export", "--all", "-o", all});
    EXPECT_EQ(copied.status, 0) << copied.err.toStdString();
    // The copy is a folder, so reminders(all) and completions(all) open the database inside it
    // just as they do in the records folder.
    EXPECT_EQ(reminders(all), reminders());
    EXPECT_EQ(completions(all), completions());
    EXPECT_EQ(completions(all).size(), 1u);
}

TEST_F(CliReminderLogTest, CheckReportsTheRemindersOfAVehicleWhoseFilesAreGone) {
    storeReminders();
    // While both of mycar's files are present, the stored reminders raise nothing. Once mycar and
    // MYCAR.DAT are removed, check reports the leftover reminders, exits 1 and writes nothing, as
    // the snapshot comparison shows.
    const CliRun whole = run({"check"});
    EXPECT_FALSE(whole.out.contains(QStringLiteral("reminders kept"))) << whole.out.toStdString();
    EXPECT_EQ(whole.status, 0) << whole.out.toStdString();
    QFile::remove(records.filePath(QStringLiteral("mycar")));
    QFile::remove(records.filePath(QStringLiteral("MYCAR.DAT")));
    const auto before = snapshot();
    const CliRun gone = run({"check"});
    EXPECT_EQ(gone.status, 1);
    EXPECT_TRUE(gone.out.startsWith(
        QStringLiteral("mycar: reminders kept for a vehicle that has no vehicle file.\n")))
        << gone.out.toStdString();
    EXPECT_EQ(snapshot(), before);
}

} // namespace
} // namespace vantrel::test
