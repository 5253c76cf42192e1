/*
 * Checks export --to lubelogger and --to fuelly, which turn a vehicle's log into CSV files for
 * those programs. SetUp makes an empty temporary folder the current directory, so relative -o
 * paths land there, and TearDown restores the old one; here, readHere and writeHere address files
 * in that folder. CarFuel and CarService hold the exact bytes expected for CAR. The tests cover
 * plain output, refusal to overwrite without --force, and command lines or targets that must write
 * nothing at all.
 */
#include "cli/CliTest.h"

namespace vantrel::test {
namespace {

// export --to: the paths given are taken from a folder of the test's own.
class CliPeerExportTest : public CliTest {
  protected:
    void SetUp() override {
        CliTest::SetUp();
        ASSERT_TRUE(start.isValid());
        // Saved before changing, so TearDown can return to it; otherwise later tests would run in
        // a removed folder.
        previous = QDir::currentPath();
        QDir::setCurrent(start.path());
    }
    void TearDown() override {
        // The directory is restored before the base class tears down its own state.
        QDir::setCurrent(previous);
        CliTest::TearDown();
    }

    QString here(const QString& name) const { return start.filePath(name); }

    // A missing file reads as empty, so the comparison with the expected bytes fails instead of
    // aborting the test.
    QByteArray readHere(const QString& name) const {
        QFile file(here(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void writeHere(const QString& name, const QByteArray& bytes) const {
        QFile file(here(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    QTemporaryDir start;
    QString previous;
};

// CAR's two fills and its oil change (4 quarts at 1.89, filters and lube: 39.51).
const QByteArray CarFuel = "Date,Odometer,FuelConsumed,Cost,FuelEconomy,IsFillToFull,MissedFuelUp,"
                           "Notes,Tags\r\n"
                           "1995-02-03,12610,11.2,13.328,,True,False,SUNOCO ON HIGH ST.,\r\n"
                           "1995-02-17,12905,12.5,16.125,,True,False,SUNOCO ON HIGH ST.,\r\n";
// Cost is the whole service total, here 39.51, not split into parts.
const QByteArray CarService = "Date,Description,Cost,Notes,Odometer,Tags\r\n"
                              "1995-03-02,BOB SMITH CHEVROLET,39.51,,13202,\r\n";

TEST_F(CliPeerExportTest, LubeLoggerGetsTheFuelAndServiceFilesInTheFolder) {
    // The name is given as car, yet the files are named CAR; the relative "out" resolves inside
    // start.
    const CliRun result = run({"export", "car", "--to", "lubelogger", "-o", "out"});
    EXPECT_EQ(result.status, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, QStringLiteral("2 fuel records -> %1\n1 service record -> %2\n")
                              .arg(here("out/CAR-fuel.csv"), here("out/CAR-service.csv")));
    EXPECT_EQ(result.err, QString());
    EXPECT_EQ(readHere("out/CAR-fuel.csv"), CarFuel);
    EXPECT_EQ(readHere("out/CAR-service.csv"), CarService);
}

TEST_F(CliPeerExportTest, FilesAlreadyThereAreReplacedOnlyWithForce) {
    ASSERT_TRUE(QDir(start.path()).mkdir(QStringLiteral("out")));
    // One clashing file only: the refusal must still leave CAR-fuel.csv unwritten.
    writeHere(QStringLiteral("out/CAR-service.csv"), "mine");
    writeHere(QStringLiteral("car.csv"), "mine too");
    const CliRun lubeLogger = run({"export", "CAR", "--to", "lubelogger", "-o", "out"});
    EXPECT_EQ(lubeLogger.status, 1);
    EXPECT_EQ(lubeLogger.out, QString());
    EXPECT_EQ(lubeLogger.err, "vantrel-cli: Cannot export into " + here("out") +
                                  ": it already holds CAR-service.csv. Nothing was exported; "
                                  "give --force to replace them.\n");
    // Hidden files are listed too, so a half-written or temporary file would also show up here.
    EXPECT_EQ(QDir(here("out")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"CAR-service.csv"});
    const CliRun fuelly = run({"export", "CAR", "--to", "fuelly", "-o", "car.csv"});
    EXPECT_EQ(fuelly.status, 1);
    EXPECT_EQ(fuelly.err, "vantrel-cli: Cannot export to " + here("car.csv") +
                              ": it is already there. Nothing was exported; give --force to "
                              "replace it.\n");
    // The refused Fuelly export leaves the user's file as it was.
    EXPECT_EQ(readHere("car.csv"), "mine too");

    // The target name is matched without regard to case: LubeLogger works like lubelogger.
    const CliRun forced = run({"export", "CAR", "--to", "LubeLogger", "-o", "out", "--force"});
    EXPECT_EQ(forced.status, 0) << forced.err.toStdString();
    EXPECT_EQ(readHere("out/CAR-fuel.csv"), CarFuel);
    EXPECT_EQ(readHere("out/CAR-service.csv"), CarService);

    // Fuelly's file holds the fills; the oil change has no place there, which is said.
    const CliRun fuellyForced =
        run({"export", "CAR", "--to", "fuelly", "-o", "car.csv", "--force"});
    EXPECT_EQ(fuellyForced.status, 0);
    EXPECT_EQ(fuellyForced.out, "2 fuel-ups -> " + here("car.csv") + "\n");
    EXPECT_EQ(fuellyForced.err, QStringLiteral("vantrel-cli: 1 entry without fuel left out: a "
                                               "Fuelly file holds fuel-ups only.\n"));
    // price is cost over gallons: 13.328 / 11.2 = 1.19 and 16.125 / 12.5 = 1.29; missed_fuelup and
    // partial_fuelup are 0 because both fills are full and none was missed.
    EXPECT_EQ(readHere("car.csv"),
              "car_name,model,mpg,odometer,miles,gallons,price,city_percentage,fuelup_date,"
              "date_added,tags,notes,missed_fuelup,partial_fuelup,latitude,longitude,brand\r\n"
              "CAR,,,12610,,11.2,1.19,,1995-02-03,,,SUNOCO ON HIGH ST.,0,0,,,SUNOCO 87\r\n"
              "CAR,,,12905,,12.5,1.29,,1995-02-17,,,SUNOCO ON HIGH ST.,0,0,,,SUNOCO 87\r\n");
}

TEST_F(CliPeerExportTest, AWrongCommandLineOrARecordFileWritesNothing) {
    // Each case gives the arguments, the exit status expected (2 for a bad command line, 1 for a
    // bad target) and a piece of the error text.
    const struct {
        QStringList arguments;
        int status;
        const char* error;
    } cases[] = {
        {{"export", "CAR", "--to", "csv", "-o", "x"},
         2,
         "--to takes lubelogger or fuelly, not \"csv\"."},
        {{"export", "CAR", "--to", "lubelogger"}, 2, "export --to lubelogger needs -o DIR"},
        {{"export", "CAR", "--to", "fuelly"}, 2, "export --to fuelly needs -o FILE"},
        {{"export", "CAR", "--to", "fuelly", "--json", "-o", "x"},
         2,
         "export --to takes neither --all, --csv nor --json"},
        {{"export", "--all", "--to", "fuelly", "-o", "x"},
         2,
         "export --to takes neither --all, --csv nor --json"},
        {{"export", "--to", "fuelly", "-o", "x"}, 2, "export needs a vehicle name, or --all"},
        {{"log", "CAR", "--to", "fuelly"}, 2, "log takes no option --to"},
        {{"export", "NOPE", "--to", "fuelly", "-o", "x"}, 1, "NOPE: no such vehicle"},
        {{"export", "CAR", "--to", "fuelly", "-o", "CAR.DAT", "--folder", "."},
         1,
         "the name of a service log in the records folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const auto before = snapshot();
        QStringList arguments = c.arguments;
        // Cases without --folder use the test's records folder through run; the one with --folder
        // . runs from inside the records folder, so -o CAR.DAT names that vehicle's own log.
        const bool inRecords = !arguments.contains(QStringLiteral("--folder"));
        if (!inRecords)
            QDir::setCurrent(records.path());
        const CliRun result = run(arguments, inRecords);
        // Restored at once, so the next case starts in start again.
        QDir::setCurrent(start.path());
        EXPECT_EQ(result.status, c.status);
        EXPECT_TRUE(result.err.contains(QLatin1String(c.error))) << result.err.toStdString();
        EXPECT_EQ(result.out, QString());
        // The records are unchanged, as snapshot() sees them, whatever the failure.
        EXPECT_EQ(snapshot(), before);
        // The start folder stays empty: no output file is made, not even in part.
        EXPECT_EQ(QDir(start.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList());
    }
}

} // namespace
} // namespace vantrel::test
