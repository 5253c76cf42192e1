/*
 * Tests the command line's file commands, export and import, run from a scratch working folder so
 * that relative paths given to -o and import are taken from there. Import is checked on several
 * trackers' formats: how it recognizes a file, converts units and orders rows, what it reports,
 * and how it refuses files or options it cannot read. Each refusal or dry run is compared with a
 * snapshot of the records folder to show nothing was written. Export is checked never to replace a
 * file of any records folder, to replace other files only with --force, and to keep the old file
 * when the disk fills. Further tests cover the folder lock, entries under a log's name that are no
 * file, and which of several case-variant logs is read.
 */
#include "cli/CliTest.h"

#include "records/FileNames.h"
#include "records/FolderLock.h"
#include "records/Os.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>

namespace vantrel::test {
namespace {

// The header line of one tracker's CSV export, by which import recognizes that format; tests
// append rows to it.
const QByteArray FuellyHeader =
    "car_name,model,mpg,odometer,miles,gallons,price,city_percentage,fuelup_date,date_added,tags,"
    "notes,missed_fuelup,partial_fuelup,latitude,longitude,brand\n";

// Export and import run from a folder of their own, where the paths given are taken from.
class CliFilesTest : public CliTest {
  protected:
    void SetUp() override {
        CliTest::SetUp();
        ASSERT_TRUE(start.isValid());
        // Kept so TearDown can put the working folder back for the tests that follow.
        previous = QDir::currentPath();
        QDir::setCurrent(start.path());
    }
    void TearDown() override {
        QDir::setCurrent(previous);
        CliTest::TearDown();
    }

    // Writes into the scratch folder, not the records folder, so input files never show in a
    // records snapshot; Truncate replaces an earlier file of the same name.
    void writeHere(const QString& name, const QByteArray& bytes) {
        QFile file(start.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    QTemporaryDir start;
    QString previous;
};

TEST_F(CliFilesTest, AnExportImportedIntoAVehicleWithoutALogGivesTheSameLog) {
    // The lowercase "car" finds the CAR vehicle for both formats, and an export to a file prints
    // nothing on stdout; the file is removed so the next format starts without one.
    for (const char* format : {"--csv", "--json"}) {
        SCOPED_TRACE(format);
        const CliRun exported = run({"export", "car", format, "-o", "car.out"});
        EXPECT_EQ(exported.status, 0) << exported.err.toStdString();
        EXPECT_EQ(exported.out, QString());
        EXPECT_TRUE(QFile::exists(start.filePath(QStringLiteral("car.out"))));
        QFile::remove(start.filePath(QStringLiteral("car.out")));
    }
    ASSERT_EQ(run({"export", "CAR", "-o", "car.csv"}).status, 0);
    // The exported CSV is compared byte for byte with what log --csv prints.
    EXPECT_EQ(run({"log", "CAR", "--csv"}).out.toUtf8(), [&] {
        QFile file(start.filePath(QStringLiteral("car.csv")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }()) << "log --csv writes what export writes";

    // "empty" finds the EMPTY vehicle, whose log is EMPTY.DAT; since its purchase odometer is
    // blank, the warning offers 12610, the lowest of the three rows' readings.
    const CliRun imported = run({"import", "empty", "car.csv"});
    EXPECT_EQ(imported.status, 0) << imported.err.toStdString();
    EXPECT_EQ(imported.err, QString());
    EXPECT_EQ(imported.out.toStdString(), "Format: Vantrel CSV\n"
                                          "Rows found: 3\n"
                                          "Entries to add: 3\n"
                                          "Rows skipped as already in the log: 0\n"
                                          "Warning: the vehicle's purchase odometer is "
                                          "blank, so its summary counts miles from 0; the "
                                          "lowest reading in the file, 12610, is likely its "
                                          "value\n"
                                          "Added 3 entries to EMPTY.DAT.\n");
    // The imported log equals CAR.DAT byte for byte, so a CSV export followed by an import loses
    // nothing.
    EXPECT_EQ(read(QStringLiteral("EMPTY.DAT")), read(QStringLiteral("CAR.DAT")));

    const auto before = snapshot();
    // Importing the same file again finds all three rows already in the log and writes nothing, as
    // the unchanged snapshot shows.
    const CliRun again = run({"import", "EMPTY", "car.csv"});
    EXPECT_EQ(again.status, 0);
    EXPECT_TRUE(again.out.contains(QStringLiteral("Entries to add: 0\n"
                                                  "Rows skipped as already in the log: 3\n")));
    EXPECT_TRUE(again.out.endsWith(QStringLiteral("Nothing to add; the log is unchanged.\n")));
    EXPECT_EQ(snapshot(), before) << "the second import adds nothing";
}

// A tracker's file known by its first line is imported without an option: its units converted,
// its rows put in date order, and the report says both.
TEST_F(CliFilesTest, ImportFindsASpritmonitorFileByItsFirstLine) {
    // Rows run from the later date to the earlier, in kilometres and litres with decimal commas;
    // the report counts one partial fill and one note among them.
    writeHere(QStringLiteral("sprit.csv"),
              "Date;Odometer;Trip;Quantity;Total price;Currency;Type;Note\n"
              "17.01.2024;31050;550;22,10;38,23;EUR;2;halb voll\n"
              "02.01.2024;30500;;45,20;78,65;EUR;1;\n");
    // Worked number: the lowest reading, 30500 km, times about 0.621371 miles per kilometre, gives
    // the 18951.8 miles in the warning.
    const CliRun trial = run({"import", "empty", "sprit.csv", "--dry-run"});
    EXPECT_EQ(trial.status, 0) << trial.err.toStdString();
    EXPECT_EQ(trial.out.toStdString(),
              QStringLiteral("Format: Spritmonitor fuelings\n"
                             "Rows found: 2\n"
                             "Entries to add: 2\n"
                             "Rows skipped as already in the log: 0\n"
                             "Fill-ups marked partial: 1\n"
                             "Entries with a note: 1\n"
                             "Converted to miles and US gallons from: kilometres, litres\n"
                             "Columns not used: Trip, Currency\n"
                             "Entries put in date order: the file's rows are in another "
                             "order\n"
                             "Warning: the vehicle's purchase odometer is blank, so its summary "
                             "counts miles from 0; the lowest reading in the file, 18951.8, is "
                             "likely its value\n"
                             "Nothing was written (--dry-run).\n")
                  .toStdString());
    const CliRun imported = run({"import", "empty", "sprit.csv"});
    EXPECT_EQ(imported.status, 0) << imported.err.toStdString();
    EXPECT_TRUE(imported.out.endsWith(QStringLiteral("Added 2 entries to EMPTY.DAT.\n")));
    const QByteArray log = read(QStringLiteral("EMPTY.DAT"));
    // Each entry is one fixed-length record; the first starts with the earlier date, 01/02/24
    // month first, though the file lists it second.
    ASSERT_EQ(log.size(), 2 * ServiceRecordLength);
    EXPECT_EQ(log.left(8), "01/02/24");
    EXPECT_EQ(log.mid(ServiceRecordLength, 8), "01/17/24");
}

// The import says what the entries bring to keep beside the log; a companion database that
// cannot be changed holds nothing back, is left as it was and is told of after the import.
TEST_F(CliFilesTest, AnImportKeepsTheMarksAndNotesOrSaysWhyNot) {
    // One row with partial_fuelup set, a tag, and a note longer than the log's Dealer field, which
    // the report counts as one text cut.
    writeHere(QStringLiteral("fuelly.csv"),
              FuellyHeader + "Civic,Honda,,41200,,10.2,3.459,60,2019-03-02 08:15,,trip,a note "
                             "longer than the Dealer field,0,1,,,Shell\n");
    // The report lines both imports below share; the second lacks the purchase-odometer warning
    // and ends with its own closing line.
    const QString report = QStringLiteral("Format: Fuelly fuel-ups\n"
                                          "Rows found: 1\n"
                                          "Entries to add: 1\n"
                                          "Rows skipped as already in the log: 0\n"
                                          "Texts cut to fit their field: 1\n"
                                          "Fill-ups marked partial: 1\n"
                                          "Entries with a note: 1\n"
                                          "Entries with tags: 1\n");
    const CliRun imported = run({"import", "EMPTY", "fuelly.csv"});
    EXPECT_EQ(imported.status, 0) << imported.err.toStdString();
    EXPECT_EQ(imported.out.toStdString(),
              (report + QStringLiteral("Warning: the vehicle's purchase odometer is blank, so its "
                                       "summary counts miles from 0; the lowest reading in the "
                                       "file, 41200, is likely its value\n"
                                       "Added 1 entry to EMPTY.DAT.\n"))
                  .toStdString());
    // The entry shows the partial mark, the full note and the tag, which are kept beside the log
    // rather than in its fixed-length record.
    EXPECT_TRUE(run({"entry", "EMPTY", "1"})
                    .out.contains(QStringLiteral("  Fill            partial\n"
                                                 "  Note            a note longer than the Dealer "
                                                 "field\n"
                                                 "  Tags            trip\n")));

    // A file that is no database under the companion database's name.
    const QByteArray damaged = QByteArray("not a database at all ").repeated(100);
    write(QStringLiteral("Vantrel Extras.db"), damaged);
    // The import still adds the entry: status 0, the same report, and the log grows from two
    // records to three; only the closing line on stderr says the extras were not kept, and the
    // damaged file stays untouched.
    const CliRun kept = run({"import", "mycar", "fuelly.csv"});
    EXPECT_EQ(kept.status, 0);
    EXPECT_EQ(kept.out, report + QStringLiteral("Added 1 entry to MYCAR.DAT.\n"));
    EXPECT_TRUE(kept.err.endsWith(QStringLiteral("The fill marks, notes and tags of the entries "
                                                 "imported were not kept.\n")))
        << kept.err.toStdString();
    EXPECT_EQ(read(QStringLiteral("Vantrel Extras.db")), damaged);
    EXPECT_EQ(read(QStringLiteral("MYCAR.DAT")).size(), 3 * ServiceRecordLength);
}

TEST_F(CliFilesTest, ExportAllWritesOneFilePerVehicle) {
    // Three vehicles give three JSON files, each with an entries key, and one stdout line per file
    // written.
    const CliRun result = run({"export", "--all", "--json", "-o", "out"});
    EXPECT_EQ(result.status, 0) << result.err.toStdString();
    for (const char* name : {"CAR", "EMPTY", "mycar"}) {
        QFile file(start.filePath(QStringLiteral("out/%1.json").arg(QLatin1String(name))));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
        EXPECT_TRUE(json.contains(QStringLiteral("entries"))) << name;
    }
    EXPECT_EQ(result.out.count(u'\n'), 3);
}

// Another tracker's file: what it cannot tell is refused naming the option that tells it, and
// read as the options say.
TEST_F(CliFilesTest, AnImportTakesWhatAFileCannotTellFromItsOptions) {
    // A service log from another tracker: the cost "1,234" could hold a thousands separator or a
    // decimal comma, and 05/01/2024 could put the day or the month first.
    writeHere(QStringLiteral("uk.csv"), "Date,Description,Cost,Notes,Odometer,Tags\n"
                                        "05/01/2024,Oil,\"1,234\",,,\n");
    // Missing options are asked for one at a time: the decimal mark first, then, once that is
    // given, the date order.
    const CliRun decimal = run({"import", "EMPTY", "uk.csv"});
    EXPECT_EQ(decimal.status, 1);
    EXPECT_TRUE(decimal.err.contains(QStringLiteral("give --decimal point or --decimal comma")))
        << decimal.err.toStdString();
    const CliRun dates = run({"import", "EMPTY", "uk.csv", "--decimal", "point"});
    EXPECT_EQ(dates.status, 1);
    EXPECT_TRUE(dates.err.contains(QStringLiteral("give --dates mdy, --dates dmy or --dates ymd")))
        << dates.err.toStdString();
    // With all three options given the file reads; the report says each setting came from its
    // option, and uk units are converted from imperial gallons.
    const CliRun taken = run({"import", "EMPTY", "uk.csv", "--decimal", "point", "--dates", "dmy",
                              "--units", "uk", "--dry-run"});
    EXPECT_EQ(taken.status, 0) << taken.err.toStdString();
    EXPECT_TRUE(taken.out.startsWith(
        QStringLiteral("Format: LubeLogger service/repairs\n"
                       "Units: imperial gallons and miles (as given by --units), converted to US "
                       "gallons and miles\n"
                       "Dates: day first (as given by --dates)\n"
                       "Decimal mark: point (as given by --decimal)\n")))
        << taken.out.toStdString();
    // A value an option does not take is refused by name; --units uk is taken by import but
    // refused by economy.
    EXPECT_TRUE(run({"import", "EMPTY", "uk.csv", "--dates", "yes"})
                    .err.contains(QStringLiteral("--dates takes mdy, dmy or ymd, not \"yes\".")));
    EXPECT_TRUE(run({"import", "EMPTY", "uk.csv", "--decimal", "dot"})
                    .err.contains(QStringLiteral("--decimal takes point or comma, not \"dot\".")));
    EXPECT_TRUE(run({"economy", "CAR", "--units", "uk"})
                    .err.contains(QStringLiteral("--units takes us or metric, not \"uk\".")));
}

TEST_F(CliFilesTest, ADryRunOrARefusedImportWritesNothing) {
    // new.csv holds mycar's entries, which CAR lacks, so importing it would add two.
    writeHere(QStringLiteral("new.csv"), run({"log", "mycar", "--csv"}).out.toUtf8());
    QByteArray bad = run({"log", "CAR", "--csv"}).out.toUtf8();
    // "lots" takes the place of a gallons value, so row 2 of bad.csv cannot be read.
    bad.replace("11.2", "lots");
    writeHere(QStringLiteral("bad.csv"), bad);
    // A header that matches no known format; the error mentions a format it knows.
    writeHere(QStringLiteral("odd.csv"), "When,Where,How much\n1,2,3\n");
    writeHere(QStringLiteral("cars.csv"),
              FuellyHeader + "Civic,Honda,,41200,,10.2,3.459,60,2019-03-02 08:15,,,,0,0,,,Shell\n"
                             "Focus,Ford,,88000,,11.0,3.29,80,2019-03-13 12:00,,,,0,0,,,Sunoco\n");
    writeHere(QStringLiteral("sheet.csv"), "When,Miles,Gal,Comment\n2024-01-05,41200,10.5,first\n");
    // Every case is compared with this one snapshot, so a write by any case fails that case and
    // all after it.
    const auto before = snapshot();

    // out and err are substrings to find; a null out is not checked, while a null err means stderr
    // must be empty.
    struct Refusal {
        QStringList arguments;
        int status;
        const char* out;
        const char* err;
    };
    // Status 0 marks dry runs, 1 a file import refuses, and 2 arguments wrong in themselves: a
    // --map that maps nothing to Odometer, names an unknown field, is given twice, or is given to
    // a command that takes none. cars.csv holds two cars, so it is refused until --car picks one,
    // matched here without regard to case.
    const Refusal cases[] = {
        {{"import", "CAR", "new.csv", "--dry-run"},
         0,
         "Entries to add: 2\nRows skipped as already in the log: 0\nNothing was written "
         "(--dry-run).\n",
         nullptr},
        {{"import", "CAR", "bad.csv"}, 1, "Rows found: 3\n", "bad.csv:2: column Gallons: "},
        {{"import", "CAR", "bad.csv", "--dry-run"}, 1, nullptr, "bad.csv: nothing was imported."},
        {{"import", "CAR", "odd.csv"}, 1, nullptr, "Fuelly"},
        {{"import", "CAR", "cars.csv"},
         1,
         nullptr,
         "cars.csv: choose a car with --car NAME: Civic, Focus"},
        {{"import", "CAR", "cars.csv", "--car", "focus", "--dry-run"},
         0,
         "Format: Fuelly fuel-ups\nRows found: 1\nEntries to add: 1\n",
         nullptr},
        {{"import", "CAR", "sheet.csv", "--map", "Date=When,Odometer=Miles,Gallons=Gal",
          "--dry-run"},
         0,
         "Format: CSV read by a column map\nRows found: 1\nEntries to add: 1\nRows skipped as "
         "already in the log: 0\nColumns not used: Comment\nNothing was written (--dry-run).\n",
         nullptr},
        {{"import", "CAR", "sheet.csv", "--map", "Date=When,Odometer=Odo"},
         1,
         nullptr,
         "sheet.csv: the header has no column \"Odo\" (mapped to Odometer); its columns are: "
         "When, Miles, Gal, Comment\n"},
        {{"import", "CAR", "cars.csv", "--map", "Date=fuelup_date,Odometer=odometer", "--dry-run"},
         0,
         "Format: CSV read by a column map\nRows found: 2\nEntries to add: 2\n",
         nullptr},
        {{"import", "CAR", "sheet.csv", "--map", "Date=When"},
         2,
         nullptr,
         "vantrel-cli: --map maps no column to Odometer: every entry needs its date"},
        {{"import", "CAR", "sheet.csv", "--map", "Date=When,Odometer=Miles,Litres=Gal"},
         2,
         nullptr,
         "--map names the field \"Litres\", which is none of Date, Dealer, "},
        {{"import", "CAR", "sheet.csv", "--map", "Date=When,Odometer=Miles", "--map",
          "Gallons=Gal"},
         2,
         nullptr,
         "--map is given more than once."},
        {{"log", "CAR", "--map", "Date=When,Odometer=Miles"},
         2,
         nullptr,
         "log takes no option --map"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const CliRun result = run(c.arguments);
        EXPECT_EQ(result.status, c.status);
        if (c.out) {
            EXPECT_TRUE(result.out.contains(QString::fromUtf8(c.out))) << result.out.toStdString();
        }
        if (c.err) {
            EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.err))) << result.err.toStdString();
        } else {
            EXPECT_EQ(result.err, QString());
        }
        // Every stderr line, including each line of a longer error, starts with the program's
        // prefix.
        for (const QString& line : result.err.split(u'\n', Qt::SkipEmptyParts))
            EXPECT_TRUE(line.startsWith(QStringLiteral("vantrel-cli: "))) << line.toStdString();
        EXPECT_EQ(snapshot(), before);
    }
}

// While the program has the folder open, import says so and writes nothing; reading and a trial
// need no lock.
TEST_F(CliFilesTest, ImportWaitsForNoOneButRefusesWhileTheFolderIsOpen) {
    // new.csv would add mycar's entries to CAR if the import ran.
    writeHere(QStringLiteral("new.csv"), run({"log", "mycar", "--csv"}).out.toUtf8());
    // The lock is held for the whole test, as by a program with the folder open.
    FolderLock program(records.path());
    ASSERT_TRUE(program.tryLock());
    const auto before = snapshot();
    // The import fails at once with status 1 rather than waiting for the lock, and names the
    // records folder.
    const CliRun refused = run({"import", "CAR", "new.csv"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, QString());
    EXPECT_EQ(refused.err, QStringLiteral("vantrel-cli: %1: Vantrel is already open on this "
                                          "folder. Nothing was imported.\n")
                               .arg(records.path()));
    EXPECT_EQ(snapshot(), before);
    // A dry run and a summary succeed under the lock, and the snapshot stays unchanged.
    EXPECT_EQ(run({"import", "CAR", "new.csv", "--dry-run"}).status, 0);
    EXPECT_EQ(run({"summary", "CAR"}).status, 0);
    EXPECT_EQ(snapshot(), before);
}

// An export refuses to take the place of a file of a records folder, the one it reads or another,
// and changes nothing; the same export to a file of its own is written.
TEST_F(CliFilesTest, AnExportNeverReplacesARecordFile) {
    // other is a second records folder, with a vehicle file VAN and its log, so the refusal covers
    // any records folder, not only the one being read.
    ASSERT_TRUE(QDir(start.path()).mkdir(QStringLiteral("other")));
    writeHere(QStringLiteral("other/VAN"), encodeVehicle(sampleVehicle()));
    writeHere(QStringLiteral("other/VAN.DAT"), logOf(sampleServiceEntries()));
    const QString log = records.filePath(QStringLiteral("CAR.DAT"));
    // link.csv is a symbolic link to CAR.DAT; writing through it would overwrite the log.
    ASSERT_TRUE(QFile::link(log, start.filePath(QStringLiteral("link.csv"))));
    const QString other = start.filePath(QStringLiteral("other"));
    const auto before = snapshot();
    const QByteArray van = encodeVehicle(sampleVehicle());

    struct Refusal {
        QString given;
        QString error;
    };
    // Targets: CAR's own log, EMPTY's vehicle file, the lock file's name, the other folder's
    // vehicle file given by a relative path, and the link; relative paths are reported made
    // absolute against the working folder, and for a link the message names where it leads.
    const Refusal cases[] = {
        {log, log + ": the name of a service log in the records folder " + records.path()},
        {records.filePath("EMPTY"), records.filePath("EMPTY") +
                                        ": the name of a vehicle file in the records folder " +
                                        records.path()},
        {records.filePath(".vantrel.lock"),
         records.filePath(".vantrel.lock") + ": the name of a records folder's lock file"},
        {"other/VAN", start.filePath("other/VAN") +
                          ": the name of a vehicle file in the records folder " + other},
        {"link.csv", start.filePath("link.csv") + ": it leads to " + log +
                         ", the name of a service log in the records folder " + records.path()},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.given.toStdString());
        const CliRun result = run({"export", "CAR", "-o", c.given});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, QString());
        EXPECT_EQ(result.err, "vantrel-cli: Cannot write " + c.error + "\n");
        EXPECT_EQ(snapshot(), before);
        // The other folder lies outside the records snapshot, so its vehicle file is checked on
        // its own.
        QFile vehicle(start.filePath(QStringLiteral("other/VAN")));
        EXPECT_TRUE(vehicle.open(QIODevice::ReadOnly) && vehicle.readAll() == van);
    }
    // The link itself is not replaced by a file either.
    EXPECT_TRUE(QFileInfo(start.filePath(QStringLiteral("link.csv"))).isSymLink());

    // CAR.csv is no record file's name, so an export may write it inside the records folder.
    const CliRun beside = run({"export", "CAR", "-o", records.filePath("CAR.csv")});
    EXPECT_EQ(beside.status, 0) << beside.err.toStdString();
    EXPECT_EQ(read(QStringLiteral("CAR.csv")), run({"log", "CAR", "--csv"}).out.toUtf8());
}

// export --all replaces no file of the folder it writes into unless told to with --force, and then
// still no record file.
TEST_F(CliFilesTest, ExportAllReplacesFilesOnlyWithForce) {
    // out already holds two of the files export --all would write.
    ASSERT_TRUE(QDir(start.path()).mkdir(QStringLiteral("out")));
    writeHere(QStringLiteral("out/CAR.csv"), "mine");
    writeHere(QStringLiteral("out/mycar.csv"), "mine too");
    const QString out = start.filePath(QStringLiteral("out"));

    // Without --force it lists every file in the way and writes none of the three.
    const CliRun refused = run({"export", "--all", "-o", "out"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, QString());
    EXPECT_EQ(refused.err, "vantrel-cli: Cannot export into " + out +
                               ": it already holds CAR.csv, mycar.csv. Nothing was exported; "
                               "give --force to replace them.\n");
    EXPECT_EQ(QDir(out).entryList(QDir::Files), (QStringList{"CAR.csv", "mycar.csv"}));

    ASSERT_TRUE(QFile::remove(start.filePath(QStringLiteral("out/mycar.csv"))));
    // mycar.csv becomes a link to MYCAR.DAT, so writing it would overwrite a log.
    ASSERT_TRUE(QFile::link(records.filePath(QStringLiteral("MYCAR.DAT")),
                            start.filePath(QStringLiteral("out/mycar.csv"))));
    const auto before = snapshot();
    // --force does not lift this refusal, and the whole export stops before any file is written,
    // CAR.csv included.
    const CliRun onRecords = run({"export", "--all", "-o", "out", "--force"});
    EXPECT_EQ(onRecords.status, 1);
    EXPECT_EQ(onRecords.err, "vantrel-cli: Cannot write " + out + "/mycar.csv: it leads to " +
                                 records.filePath("MYCAR.DAT") +
                                 ", the name of a service log in the records folder " +
                                 records.path() + "\n");
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(QDir(out).entryList(QDir::Files), (QStringList{"CAR.csv", "mycar.csv"}))
        << "nothing is written when one file is refused";

    ASSERT_TRUE(QFile::remove(start.filePath(QStringLiteral("out/mycar.csv"))));
    // With the link gone, --force replaces CAR.csv and adds EMPTY.csv and mycar.csv.
    const CliRun forced = run({"export", "--all", "-o", "out", "--force"});
    EXPECT_EQ(forced.status, 0) << forced.err.toStdString();
    EXPECT_EQ(QDir(out).entryList(QDir::Files), (QStringList{"CAR.csv", "EMPTY.csv", "mycar.csv"}));
    QFile car(start.filePath(QStringLiteral("out/CAR.csv")));
    ASSERT_TRUE(car.open(QIODevice::ReadOnly));
    EXPECT_EQ(car.readAll(), run({"log", "CAR", "--csv"}).out.toUtf8());
}

// A disk that fills up while the export is written is named as the reason, and the file that was
// there before is kept.
TEST_F(CliFilesTest, AFullDiskIsTheReasonGiven) {
    writeHere(QStringLiteral("car.csv"), "before");
    // The injected fault makes a write fail with ENOSPC; it is cleared right after the run so that
    // later writes succeed.
    os::injectFault({os::Call::Write, 1, ENOSPC, true});
    const CliRun result = run({"export", "CAR", "-o", "car.csv"});
    os::clearFaults();
    EXPECT_EQ(result.status, 1);
    // The reason given is the system's message for ENOSPC, after the absolute path of the file.
    EXPECT_EQ(result.err, QStringLiteral("vantrel-cli: Cannot write %1: No space left on device\n")
                              .arg(start.filePath(QStringLiteral("car.csv"))));
    // Hidden is included so a temporary file left beside car.csv would show; only car.csv is
    // there, holding its old bytes.
    EXPECT_EQ(QDir(start.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("car.csv")});
    QFile kept(start.filePath(QStringLiteral("car.csv")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "before");
}

// Export only reads: it takes no lock and runs while the program has the folder open.
TEST_F(CliFilesTest, ExportReadsWhileTheFolderIsOpen) {
    // The lock is held throughout, yet unlike import, export succeeds with no error.
    FolderLock program(records.path());
    ASSERT_TRUE(program.tryLock());
    const CliRun result = run({"export", "CAR", "-o", "car.csv"});
    EXPECT_EQ(result.status, 0) << result.err.toStdString();
    EXPECT_EQ(result.err, QString());
}

// A folder, or a link that leads nowhere, under a log's name is no log: every command that would
// read it says so and fails, and check names it; a folder without a dot is no vehicle's.
TEST_F(CliFilesTest, EntriesThatAreNoFileAreNeverReadAsLogs) {
    // EMPTY.DAT becomes a folder where EMPTY's log belongs; Photos is a folder without a dot, and
    // GONE a link to nothing under a vehicle file's name.
    ASSERT_TRUE(QDir(records.path()).mkdir(QStringLiteral("EMPTY.DAT")));
    ASSERT_TRUE(QDir(records.path()).mkdir(QStringLiteral("Photos")));
    ASSERT_TRUE(QFile::link(QStringLiteral("nowhere"), records.filePath(QStringLiteral("GONE"))));
    const QString notAFile = QStringLiteral("vantrel-cli: Cannot read EMPTY.DAT: not a file\n");
    // Each command, the lowercase name included, fails with the same message and prints nothing on
    // stdout.
    for (const QStringList& arguments : {QStringList{"log", "EMPTY"},
                                         {"log", "empty", "--csv"},
                                         {"summary", "EMPTY"},
                                         {"economy", "EMPTY"},
                                         {"export", "EMPTY"}}) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const CliRun result = run(arguments);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, QString());
        EXPECT_EQ(result.err, notAFile);
    }
    // check reports two problems, EMPTY.DAT and GONE; Photos, having no dot, is not taken for a
    // vehicle's and is not counted.
    const CliRun check = run({"check"});
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(check.out, QStringLiteral("EMPTY.DAT: a folder, not a service log; no command reads "
                                        "it.\n"
                                        "GONE: a symbolic link that leads nowhere, not a vehicle "
                                        "file; no command reads it.\n"
                                        "2 problems found in %1.\n")
                             .arg(records.path()));
}

// With case twins the command line reads the log the windows open for the same name: the exact
// name when the folder holds it, whatever it is, else the least of its case-variants.
TEST_F(CliFilesTest, CaseTwinsReadTheLogTheWindowsOpen) {
    // Each case builds a folder holding vehicle files CAR and Car plus the listed logs, then
    // checks which log is read for Car.
    struct Case {
        const char* what;
        std::vector<const char*> logs; // each holds one entry, its odometer its place in this list
        const char* folder;            // a folder under a log's name, or nullptr
        const char* read;              // the log the windows open for Car
    };
    // "Least" follows code-unit order, where capitals come first: in "two other spellings" CAR.DAT
    // precedes car.dat, so it is read though Car.DAT is absent; when the chosen name is a folder,
    // the command fails rather than falling back to another spelling.
    const Case cases[] = {
        {"each its own log", {"CAR.DAT", "Car.DAT"}, nullptr, "Car.DAT"},
        {"only the capitals' log", {"CAR.DAT"}, nullptr, "CAR.DAT"},
        {"two other spellings", {"car.dat", "CAR.DAT"}, nullptr, "CAR.DAT"},
        {"a folder of the exact name", {"CAR.DAT"}, "Car.DAT", "Car.DAT"},
        {"a folder of the least spelling", {"car.dat"}, "CAR.DAT", "CAR.DAT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        const QDir dir(folder.path());
        const auto put = [&](const char* name, const QByteArray& bytes) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(bytes), bytes.size());
        };
        put("CAR", encodeVehicle(sampleVehicle()));
        put("Car", encodeVehicle(sampleVehicle()));
        std::map<QString, int> odometers;
        for (const char* log : c.logs) {
            // Odometers number the logs in list order: in "two other spellings" car.dat gets 1 and
            // CAR.DAT gets 2, so a CSV ending in ",0,2,0,full,," shows CAR.DAT was read.
            const int odometer = int(odometers.size()) + 1;
            odometers[QString::fromLatin1(log)] = odometer;
            put(log, logOf({entryOf("01/01/99", 1, 1, 0, 0, float(odometer))}));
        }
        if (c.folder) {
            ASSERT_TRUE(dir.mkdir(QString::fromLatin1(c.folder)));
        }

        // resolveName works from the working folder, so the test moves into the case's folder and
        // back.
        const QString previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(folder.path()));
        EXPECT_EQ(resolveName(QStringLiteral("Car.DAT")), QString::fromLatin1(c.read))
            << "the windows open that log";
        ASSERT_TRUE(QDir::setCurrent(previous));

        // The command line must agree with resolveName: it reads that log when it is a file, and
        // names it in a not-a-file error when it is the folder.
        const CliRun result = run({"log", "Car", "--csv", "--folder", folder.path()}, false);
        const QString read = QString::fromLatin1(c.read);
        // A name among the logs written is a file; any other name is the folder the case made.
        if (odometers.count(read) != 0) {
            EXPECT_EQ(result.status, 0) << result.err.toStdString();
            EXPECT_TRUE(result.out.trimmed().endsWith(
                QStringLiteral(",0,%1,0,full,,").arg(odometers.at(read))))
                << result.out.toStdString();
        } else {
            EXPECT_EQ(result.status, 1);
            EXPECT_EQ(result.err,
                      QStringLiteral("vantrel-cli: Cannot read %1: not a file\n").arg(read));
        }
    }
}

// A lock file that is no file says so, rather than that another program holds the folder.
TEST_F(CliFilesTest, ImportSaysTheLockFileCannotBeUsed) {
    writeHere(QStringLiteral("new.csv"), run({"log", "mycar", "--csv"}).out.toUtf8());
    // A folder under the lock file's name: the import explains that it cannot use it and how to
    // clear it, rather than claiming the folder is held, and writes nothing.
    ASSERT_TRUE(QDir(records.path()).mkdir(FolderLock::fileName()));
    const auto before = snapshot();
    const CliRun refused = run({"import", "CAR", "new.csv"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(
        refused.err,
        QStringLiteral("vantrel-cli: %1: The lock file %2 cannot be used: it is a folder, not "
                       "a file. Delete it or move it out of the folder, and Vantrel makes its "
                       "own. Nothing was imported.\n")
            .arg(records.path(), records.filePath(FolderLock::fileName())));
    EXPECT_EQ(snapshot(), before);
}

} // namespace
} // namespace vantrel::test
