/*
 * Drives the Export Service Log menu for vehicle CAR and checks the files written, the messages
 * shown and the replace question. exportTo gives platform a file name inside a temporary folder
 * outside the working folder, selects CAR and chooses the menu. exported runs exportPeerFile into
 * a memory buffer, so each written file is compared byte for byte with what the export itself
 * produces. expectMessages compares every shown message in order and then clears them, so each
 * step starts with none.
 */
#include "interchange/PeerExport.h"
#include "vehicle/VehicleWindowTest.h"

#include <QBuffer>
#include <QTemporaryDir>

namespace vantrel::test {
namespace {

// Every message of this menu carries this title.
const QString ExportTitle = QStringLiteral("Export Service Log");

// Export Service Log's choices for LubeLogger and Fuelly, with the vehicle CAR (two fills and
// an oil change) in the working folder.
class PeerExportMenuTest : public VehicleWindowTest {
  protected:
    void SetUp() override {
        VehicleWindowTest::SetUp();
        writeFile(QStringLiteral("CAR"), encodeVehicle(sampleVehicle()));
        writeFile(QStringLiteral("CAR.DAT"), logOf(sampleServiceEntries()));
        // outside must exist before any test writes into it.
        ASSERT_TRUE(outside.isValid());
        frmCar().Load();
    }

    void exportTo(const QString& name) {
        // The name is handed to platform before the menu is chosen, so the export finds it when it
        // asks for a file.
        platform.chooseFile(outside.filePath(name));
        selectVehicle(QStringLiteral("CAR"));
        choose(frmCar().control<QAction>("mnuExport"));
        settle();
    }

    // Static so it reads no fixture state; the EXPECT inside fails the test if the in-memory
    // export itself reports an error.
    static QByteArray exported(PeerFile file) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(exportPeerFile(QStringLiteral("CAR"), file, buffer).ok());
        return buffer.data();
    }

    QByteArray readOutside(const QString& name) const {
        QFile file(outside.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // When the counts differ, ASSERT_EQ ends only this helper, before messages are compared or
    // cleared.
    void expectMessages(const std::vector<ShownMessage>& expected) {
        ASSERT_EQ(platform.messages.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(platform.messages[i].text, expected[i].text) << i;
            EXPECT_EQ(platform.messages[i].code, expected[i].code) << i;
            EXPECT_EQ(platform.messages[i].title, expected[i].title) << i;
        }
        platform.messages.clear();
    }

    QTemporaryDir outside;
};

TEST_F(PeerExportMenuTest, LubeLoggerWritesTheFuelAndServiceFilesBesideTheNameChosen) {
    exportTo(QStringLiteral("car.lubelogger.csv"));
    // From car.lubelogger.csv the export derives car-fuel.csv and car-service.csv in the same
    // folder. The folder listing below shows that the chosen name itself is never written.
    const QString fuel = outside.filePath(QStringLiteral("car-fuel.csv"));
    const QString service = outside.filePath(QStringLiteral("car-service.csv"));
    // The counts follow the sample log: two fills become fuel records and the oil change becomes
    // the one service record.
    expectMessages({{QStringLiteral("The service log of CAR was exported for LubeLogger to %1 (2 "
                                    "fuel records) and %2 (1 service record).")
                         .arg(fuel, service),
                     MbOk, ExportTitle}});
    EXPECT_EQ(readOutside(QStringLiteral("car-fuel.csv")), exported(PeerFile::LubeLoggerFuel));
    EXPECT_EQ(readOutside(QStringLiteral("car-service.csv")),
              exported(PeerFile::LubeLoggerService));
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"car-fuel.csv", "car-service.csv"}));

    // The dialog asked only about the name chosen: the files beside it are asked about here.
    QFile mine(service);
    // Overwriting one of the two files with other text makes the next export meet existing files
    // and lets a No answer be seen to keep them.
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly | QIODevice::Truncate));
    mine.write("mine");
    mine.close();
    platform.answer(MsgAnswer::No);
    exportTo(QStringLiteral("car.lubelogger.csv"));
    const ShownMessage question{
        QStringLiteral("%1 and %2 are already there.\nReplace them?").arg(fuel, service),
        MbYesNoQuestion, ExportTitle};
    expectMessages({question});
    EXPECT_EQ(readOutside(QStringLiteral("car-service.csv")), "mine");

    platform.answer(MsgAnswer::Yes);
    exportTo(QStringLiteral("car.lubelogger.csv"));
    // A Yes answer gives two messages: the question first, then the report of the export.
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[0].text, question.text);
    EXPECT_EQ(readOutside(QStringLiteral("car-service.csv")),
              exported(PeerFile::LubeLoggerService));
    // Every scripted answer was used, and the pointer is back to the default after the export.
    EXPECT_TRUE(platform.scriptUsedUp());
    EXPECT_EQ(platform.mousePointer(), PointerDefault);
}

TEST_F(PeerExportMenuTest, FuellyWritesTheFileChosenAndSaysWhatItLeftOut) {
    // Unlike LubeLogger, Fuelly writes exactly the name chosen, keeping its case.
    exportTo(QStringLiteral("CAR.Fuelly.csv"));
    const QString path = outside.filePath(QStringLiteral("CAR.Fuelly.csv"));
    expectMessages(
        {{QStringLiteral("The service log of CAR was exported for Fuelly to %1 (2 fuel-ups).")
              .arg(path),
          MbOk, ExportTitle},
         {QStringLiteral("1 entry without fuel left out: a Fuelly file holds fuel-ups only."),
          MbExclamation, ExportTitle}});
    EXPECT_EQ(readOutside(QStringLiteral("CAR.Fuelly.csv")), exported(PeerFile::Fuelly));
}

TEST_F(PeerExportMenuTest, AFileThatCannotBeWrittenIsSaidAndNothingIsWritten) {
    // no/such does not exist under outside, so the first file, car-fuel.csv, cannot be written,
    // and the message names that derived path.
    exportTo(QStringLiteral("no/such/car.lubelogger.csv"));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.startsWith(
        QStringLiteral("The service log was not exported.\nCannot write %1: ")
            .arg(outside.filePath(QStringLiteral("no/such/car-fuel.csv")))))
        << platform.messages[0].text.toStdString();
    EXPECT_EQ(platform.messages[0].code, MbCritical);
    // The folder stays empty: no partial file and no created subfolder.
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList());
    EXPECT_EQ(platform.mousePointer(), PointerDefault);
}

} // namespace
} // namespace vantrel::test
