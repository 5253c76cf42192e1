/*
 * Drives the Car menu's service-log export and import through the main window, with the platform's
 * file choices, answers, picks and typed text given before each command and the dialogs and
 * messages it records read back afterwards. Each test uses chooseFor to select a vehicle and
 * trigger a command. It then compares the recorded texts exactly and checks the log files left on
 * disk. Menu exports are compared with exportServiceLog written to memory, so the menu must
 * produce the same bytes. Imports read files placed in a temporary folder apart from the working
 * folder.
 */
#include "interchange/LogExport.h"
#include "service/ServiceFixtures.h"
#include "vehicle/VehicleWindowTest.h"

#include <QBuffer>
#include <QMenu>

namespace vantrel::test {
namespace {

// Title expected on every export message, including the warning shown after a successful export.
const QString ExportTitle = QStringLiteral("Export Service Log");
const QString ImportTitle = QStringLiteral("Import Service Log");

// Export Service Log and Import Service Log of the main window's Car menu, with the vehicle CAR
// (three entries) and the vehicle VAN (no log) in the working folder.
class ServiceLogMenuTest : public VehicleWindowTest {
  protected:
    // Both vehicles get the same sample data, but only CAR gets a log, so VAN.DAT does not exist
    // until an import writes it. Load runs after the files are written so that the vehicle list
    // sees both vehicles.
    void SetUp() override {
        VehicleWindowTest::SetUp();
        writeFile(QStringLiteral("CAR"), encodeVehicle(sampleVehicle()));
        writeFile(QStringLiteral("CAR.DAT"), sampleLog(3));
        writeFile(QStringLiteral("VAN"), encodeVehicle(sampleVehicle()));
        // outside is built with the fixture before SetUp runs; without a valid temporary folder
        // every outsidePath would point nowhere.
        ASSERT_TRUE(outside.isValid());
        frmCar().Load();
    }

    // Looks the action up by object name on the main window each time it is called.
    static QAction* command(const char* name) { return frmCar().control<QAction>(name); }

    // settle after choose lets the command's dialogs and messages finish before the test reads
    // what was recorded.
    void chooseFor(const QString& vehicle, const char* name) {
        selectVehicle(vehicle);
        choose(command(name));
        settle();
    }

    // What the export writes for `vehicle` in `format`.
    static QByteArray exported(const QString& vehicle, ExportFormat format) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(exportServiceLog(vehicle, format, buffer).ok());
        return buffer.data();
    }

    QString outsidePath(const QString& name) const { return outside.filePath(name); }

    // The ASSERT ends only this helper when it fails, not the calling test.
    void writeOutside(const QString& name, const QByteArray& bytes) const {
        QFile file(outsidePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The count is checked with ASSERT first so the loop never indexes past the recorded messages.
    // Each field mismatch is reported with its index i.
    void expectMessages(const std::vector<ShownMessage>& expected) const {
        ASSERT_EQ(platform.messages.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(platform.messages[i].text, expected[i].text) << i;
            EXPECT_EQ(platform.messages[i].code, expected[i].code) << i;
            EXPECT_EQ(platform.messages[i].title, expected[i].title) << i;
        }
    }

    // Holds the exported and imported files apart from the working folder; QTemporaryDir removes
    // it when the fixture is destroyed.
    QTemporaryDir outside;
};

// Ten actions in this exact order, with the two new entries directly after mnuInfo.
TEST_F(ServiceLogMenuTest, TheTwoEntriesStandAfterVehicleInfoAndShowWithTheVehicleCommands) {
    auto* car = frmCar().window()->findChild<QMenu*>(QStringLiteral("mnuCar"));
    ASSERT_NE(car, nullptr);
    QStringList order;
    for (const QAction* action : car->actions())
        order << action->objectName();
    EXPECT_EQ(order,
              (QStringList{"mnuAdd", "mnuDelVehicle", "mnuSep3", "mnuInfo", "mnuExport",
                           "mnuImport", "mnuAllReminders", "mnuGarage", "mnuSep2", "mnuExit"}));
    EXPECT_EQ(command("mnuExport")->text(), QStringLiteral("E&xport Service Log\u2026"));
    EXPECT_EQ(command("mnuImport")->text(), QStringLiteral("&Import Service Log\u2026"));

    // The entries follow the selection: hidden with no vehicle, shown once CAR is selected.
    for (const char* name : {"mnuExport", "mnuImport"})
        EXPECT_FALSE(command(name)->isVisible()) << name << " with no vehicle selected";
    selectVehicle(QStringLiteral("CAR"));
    for (const char* name : {"mnuExport", "mnuImport"})
        EXPECT_TRUE(command(name)->isVisible()) << name << " with a vehicle selected";
    // After the main window is hidden and shown again, both entries are expected hidden, as with
    // no vehicle selected.
    frmCar().Hide();
    frmCar().Show();
    for (const char* name : {"mnuExport", "mnuImport"})
        EXPECT_FALSE(command(name)->isVisible()) << name << " after the main window comes back";
}

// The format follows the chosen file's extension. car.csv gives CSV. car.JSON gives JSON, so
// letter case is ignored. car.txt, an extension of neither format, gives CSV.
TEST_F(ServiceLogMenuTest, ExportWritesCsvOrJsonByTheExtensionChosen) {
    struct Case {
        const char* file;
        ExportFormat format;
    };
    for (const Case& c : {Case{"car.csv", ExportFormat::Csv}, Case{"car.JSON", ExportFormat::Json},
                          Case{"car.txt", ExportFormat::Csv}}) {
        SCOPED_TRACE(c.file);
        // Both records are cleared so that each case checks only its own dialog and message.
        platform.messages.clear();
        platform.fileDialogs.clear();
        const QString target = outsidePath(QString::fromLatin1(c.file));
        platform.chooseFile(target);
        chooseFor(QStringLiteral("CAR"), "mnuExport");
        // Whatever file is chosen, the save dialog offers CAR.csv as the default name with the
        // same four filters.
        EXPECT_EQ(platform.fileDialogs,
                  QStringList{QStringLiteral(
                      "save: Export Service Log: CAR.csv: CSV files (*.csv);;JSON files (*.json);;"
                      "LubeLogger CSV files (*.lubelogger.csv);;Fuelly CSV files (*.fuelly.csv)")});
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), exported(QStringLiteral("CAR"), c.format));
        expectMessages({{QStringLiteral("The service log of CAR was exported to %1.").arg(target),
                         MbOk, ExportTitle}});
        // The main window stays shown after the export.
        EXPECT_TRUE(frmCar().isVisible());
    }
}

// An empty file choice is treated as Cancel, with no message and nothing written. A path inside a
// folder that does not exist must fail with one critical message.
TEST_F(ServiceLogMenuTest, ExportCancelledOrRefusedLeavesNoFile) {
    const QStringList before = folderEntries();
    platform.chooseFile(QString());
    chooseFor(QStringLiteral("CAR"), "mnuExport");
    expectMessages({});

    const QString nowhere = outsidePath(QStringLiteral("no/such/folder/car.csv"));
    platform.chooseFile(nowhere);
    chooseFor(QStringLiteral("CAR"), "mnuExport");
    ASSERT_EQ(platform.messages.size(), 1u);
    // Only the start of the message is compared, since the text after "Cannot write" depends on
    // the system's error.
    EXPECT_TRUE(platform.messages[0].text.startsWith(
        QStringLiteral("The service log was not exported.\nCannot write %1: ").arg(nowhere)))
        << platform.messages[0].text.toStdString();
    EXPECT_EQ(platform.messages[0].code, MbCritical);
    EXPECT_FALSE(QFile::exists(nowhere));
    // The working folder is unchanged, and the mouse pointer is back to default even after the
    // failure.
    EXPECT_EQ(folderEntries(), before);
    EXPECT_EQ(platform.mousePointer(), PointerDefault);
}

// Round trip: CAR's own CSV export is imported into VAN three times. The first pass answers No,
// and VAN.DAT must not appear. The second answers Yes, and VAN.DAT must equal CAR's three entries
// byte for byte. The third finds every row already there, so no question is asked and no answer is
// given.
TEST_F(ServiceLogMenuTest, ImportTellsWhatItWouldAddAndAddsOnYes) {
    writeOutside(QStringLiteral("car.csv"), exported(QStringLiteral("CAR"), ExportFormat::Csv));
    const QString report = QStringLiteral("Format: Vantrel CSV\n"
                                          "Rows found: 3\n"
                                          "Entries to add: 3\n"
                                          "Rows skipped as already in the log: 0");

    platform.chooseFile(outsidePath(QStringLiteral("car.csv")));
    platform.answer(MsgAnswer::No);
    chooseFor(QStringLiteral("VAN"), "mnuImport");
    EXPECT_EQ(
        platform.fileDialogs,
        QStringList{QStringLiteral("open: Import Service Log: CSV files (*.csv);;All files (*)")});
    // The report lines are followed by a blank line and the question, which names the count (3)
    // and the target vehicle.
    const ShownMessage question{
        report + QStringLiteral("\n\nAdd these 3 entries to the service log of VAN?"),
        MbYesNoQuestion, ImportTitle};
    expectMessages({question});
    EXPECT_FALSE(fileExists(QStringLiteral("VAN.DAT"))) << "No adds nothing";

    platform.messages.clear();
    platform.chooseFile(outsidePath(QStringLiteral("car.csv")));
    platform.answer(MsgAnswer::Yes);
    chooseFor(QStringLiteral("VAN"), "mnuImport");
    expectMessages(
        {question,
         {QStringLiteral("Added 3 entries to the service log of VAN."), MbOk, ImportTitle}});
    EXPECT_EQ(readFile(QStringLiteral("VAN.DAT")), sampleLog(3));

    platform.messages.clear();
    platform.chooseFile(outsidePath(QStringLiteral("car.csv")));
    chooseFor(QStringLiteral("VAN"), "mnuImport");
    // With all 3 rows skipped, only an OK message appears and the log keeps its 3 entries.
    expectMessages({{QStringLiteral("Format: Vantrel CSV\n"
                                    "Rows found: 3\n"
                                    "Entries to add: 0\n"
                                    "Rows skipped as already in the log: 3\n\n"
                                    "There is nothing to add; the service log is unchanged."),
                     MbOk, ImportTitle}});
    EXPECT_EQ(readFile(QStringLiteral("VAN.DAT")), sampleLog(3));
    EXPECT_TRUE(frmCar().isVisible());
}

// A tracker's file known by its first line needs nothing more of the person importing it: the
// question tells of the units converted and the order put right.
TEST_F(ServiceLogMenuTest, ImportFindsADrivvoExportByItsFirstLine) {
    // The rows are newest first, in kilometres and litres. The first has Full tank "No" and a
    // note, giving 1 partial fill-up and 1 note. The Fuel column has no place in an entry.
    writeOutside(QStringLiteral("drivvo.csv"),
                 "##Refuelling,,,,,,,\n"
                 "Odometer (km),Date,Fuel,Price / L,Total cost,Volume,Full tank,Notes\n"
                 "12450,2024-03-19 18:30,Gasoline,1.85,37.00,20.00,No,half a tank\n"
                 "12000,2024-03-05 9:05,Gasoline,1.80,72.00,40.00,Yes,\n");
    platform.chooseFile(outsidePath(QStringLiteral("drivvo.csv")));
    platform.answer(MsgAnswer::Yes);
    chooseFor(QStringLiteral("VAN"), "mnuImport");
    expectMessages(
        {{QStringLiteral("Format: Drivvo\n"
                         "Rows found: 2\n"
                         "Entries to add: 2\n"
                         "Rows skipped as already in the log: 0\n"
                         "Fill-ups marked partial: 1\n"
                         "Entries with a note: 1\n"
                         "Converted to miles and US gallons from: kilometres, litres\n"
                         "Columns not used: Fuel\n"
                         "Entries put in date order: the file's rows are in another "
                         "order\n\n"
                         "Add these 2 entries to the service log of VAN?"),
          MbYesNoQuestion, ImportTitle},
         {QStringLiteral("Added 2 entries to the service log of VAN."), MbOk, ImportTitle}});
    // Each entry takes ServiceRecordLength bytes. After import the 5 March row comes first and the
    // 19 March row second, though the file lists them the other way round.
    const QByteArray log = readFile(QStringLiteral("VAN.DAT"));
    ASSERT_EQ(log.size(), 2 * ServiceRecordLength);
    EXPECT_EQ(log.left(8), "03/05/24");
    EXPECT_EQ(log.mid(ServiceRecordLength, 8), "03/19/24");
}

// What a file cannot decide (the order of dates that are all 12 or under, when the odometer
// rises under either order; the units it does not name) is asked, one question at a time, before
// the report; Cancel at a question imports nothing and says nothing more.
TEST_F(ServiceLogMenuTest, ImportAsksWhatTheFileCannotDecide) {
    // Both dates have day and month of 12 or under, and the odometer rises from 1000 to 1500 under
    // either reading (1 May then 2 June, or 5 January then 6 February). No units are named, so two
    // questions are needed.
    writeOutside(QStringLiteral("lube.csv"), "Date,Odometer,FuelConsumed,Cost,FuelEconomy\n"
                                             "05/01/2024,1000,40,60.00,\n"
                                             "06/02/2024,1500,38,57.00,\n");
    platform.chooseFile(outsidePath(QStringLiteral("lube.csv")));
    // An empty pick at the first question acts as Cancel: no message follows and no log is
    // written.
    platform.pick({});
    chooseFor(QStringLiteral("VAN"), "mnuImport");
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_FALSE(QFile::exists(QStringLiteral("VAN.DAT")));

    platform.choices.clear();
    platform.chooseFile(outsidePath(QStringLiteral("lube.csv")));
    platform.pick(QStringLiteral("Day first: 05/01/2024 is 5 January"));
    platform.pick(QStringLiteral("Litres and kilometres"));
    platform.answer(MsgAnswer::Yes);
    chooseFor(QStringLiteral("VAN"), "mnuImport");
    // Each question is recorded in the order asked, prefixed with the window title.
    ASSERT_EQ(platform.choices.size(), 2);
    EXPECT_TRUE(platform.choices[0].startsWith(
        QStringLiteral("Import Service Log: The dates of lube.csv may be day first or month "
                       "first")))
        << platform.choices[0].toStdString();
    EXPECT_TRUE(platform.choices[1].startsWith(
        QStringLiteral("Import Service Log: lube.csv does not say in which units it is.")))
        << platform.choices[1].toStdString();
    ASSERT_EQ(platform.messages.size(), 2u);
    const QString report = platform.messages[0].text;
    EXPECT_TRUE(report.contains(QStringLiteral("Dates: day first (as chosen)")))
        << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("Units: litres and kilometres (as chosen)")))
        << report.toStdString();
    const QByteArray log = readFile(QStringLiteral("VAN.DAT"));
    ASSERT_EQ(log.size(), 2 * ServiceRecordLength);
    // Read day first, 05/01/2024 is 5 January, stored month first as 01/05/24; 06/02/2024 becomes
    // 02/06/24.
    EXPECT_EQ(log.left(8), "01/05/24");
    EXPECT_EQ(log.mid(ServiceRecordLength, 8), "02/06/24");
    EXPECT_TRUE(platform.scriptUsedUp());
}

// The marks and notes of an import go to the companion database; one that cannot be changed
// holds back neither the import nor the export, and each says so after its own message.
TEST_F(ServiceLogMenuTest, ADatabaseThatCannotBeChangedIsToldOfAfterTheImportAndTheExport) {
    QByteArray csv = exported(QStringLiteral("CAR"), ExportFormat::Csv);
    // Every row of the export ends with a full mark and an empty note, so all three become partial
    // with a note. The report below therefore counts 3 of each.
    csv.replace(",full,,\r\n", ",partial,half a tank,\r\n");
    writeOutside(QStringLiteral("car.csv"), csv);
    // 100 copies of a plain phrase, not a database; its bytes must survive the import unchanged.
    const QByteArray damaged = QByteArray("not a database at all ").repeated(100);
    writeFile(QStringLiteral("Vantrel Extras.db"), damaged);

    platform.chooseFile(outsidePath(QStringLiteral("car.csv")));
    platform.answer(MsgAnswer::Yes);
    chooseFor(QStringLiteral("VAN"), "mnuImport");
    // Three messages: the report with its question, the confirmation, and then the warning about
    // the database.
    ASSERT_EQ(platform.messages.size(), 3u);
    EXPECT_TRUE(platform.messages[0].text.contains(
        QStringLiteral("Fill-ups marked partial: 3\nEntries with a note: 3\n")))
        << platform.messages[0].text.toStdString();
    EXPECT_EQ(platform.messages[1].text,
              QStringLiteral("Added 3 entries to the service log of VAN."));
    EXPECT_EQ(platform.messages[2].text,
              QStringLiteral("Cannot read Vantrel Extras.db: it is not a database\nThe notes, "
                             "marks, tags and attachments of the entries were not changed with "
                             "the service log.\nThe fill marks, notes and tags of the entries "
                             "imported were not kept."));
    EXPECT_EQ(platform.messages[2].code, MbExclamation);
    EXPECT_EQ(platform.messages[2].title, ImportTitle);
    // The log itself is written in full even though the marks and notes could not be kept.
    EXPECT_EQ(readFile(QStringLiteral("VAN.DAT")), sampleLog(3));
    EXPECT_EQ(readFile(QStringLiteral("Vantrel Extras.db")), damaged);

    platform.messages.clear();
    // The export still writes its file, with the database warning coming after the OK message.
    const QString target = outsidePath(QStringLiteral("van.csv"));
    platform.chooseFile(target);
    chooseFor(QStringLiteral("VAN"), "mnuExport");
    expectMessages({{QStringLiteral("The service log of VAN was exported to %1.").arg(target), MbOk,
                     ExportTitle},
                    {QStringLiteral("Cannot read Vantrel Extras.db: it is not a database. The "
                                    "entries were exported without their fill marks, notes and "
                                    "tags."),
                     MbExclamation, ExportTitle}});
    EXPECT_TRUE(QFile::exists(target));
}

TEST_F(ServiceLogMenuTest, ImportRefusesABadFileAndChangesNothing) {
    QByteArray bad = exported(QStringLiteral("CAR"), ExportFormat::Csv);
    bad.replace("11.5", "eleven");
    writeOutside(QStringLiteral("bad.csv"), bad);
    const QByteArray log = readFile(QStringLiteral("CAR.DAT"));

    // Cancel at the file dialog shows nothing.
    platform.chooseFile(QString());
    chooseFor(QStringLiteral("CAR"), "mnuImport");
    expectMessages({});

    platform.chooseFile(outsidePath(QStringLiteral("bad.csv")));
    chooseFor(QStringLiteral("CAR"), "mnuImport");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.startsWith(
        QStringLiteral("Nothing was imported.\nbad.csv:2: column Gallons: ")))
        << platform.messages[0].text.toStdString();
    EXPECT_EQ(platform.messages[0].code, MbCritical);
    EXPECT_EQ(platform.messages[0].title, ImportTitle);
    // A refused file leaves CAR.DAT byte for byte as it was.
    EXPECT_EQ(readFile(QStringLiteral("CAR.DAT")), log);
}

TEST_F(ServiceLogMenuTest, AFileOfSeveralCarsAsksWhichOne) {
    // The file holds two cars. The name typed in lower case is expected to pick Focus, so only its
    // single row counts: 1 row found and one record written.
    writeOutside(QStringLiteral("fuelly.csv"),
                 "car_name,model,mpg,odometer,miles,gallons,price,city_percentage,fuelup_date,"
                 "date_added,tags,notes,missed_fuelup,partial_fuelup,latitude,longitude,brand\n"
                 "Civic,Honda,,41200,,10.2,3.459,60,2019-03-02 08:15,,,,0,0,,,Shell\n"
                 "Focus,Ford,,88000,,11.0,3.29,80,2019-03-13 12:00,,,,0,0,,,Sunoco\n");
    platform.chooseFile(outsidePath(QStringLiteral("fuelly.csv")));
    platform.type(QStringLiteral("focus"));
    platform.answer(MsgAnswer::Yes);
    chooseFor(QStringLiteral("VAN"), "mnuImport");
    EXPECT_EQ(platform.inputPrompts,
              QStringList{QStringLiteral("Import Service Log: The file holds several cars: "
                                         "Civic, Focus.\nWhich one is VAN?")});
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_TRUE(platform.messages[0].text.contains(QStringLiteral("Rows found: 1\n")));
    // With one entry the message uses the singular "entry".
    EXPECT_EQ(platform.messages[1].text,
              QStringLiteral("Added 1 entry to the service log of VAN."));
    EXPECT_EQ(readFile(QStringLiteral("VAN.DAT")).size(), ServiceRecordLength);
}

} // namespace
} // namespace vantrel::test
