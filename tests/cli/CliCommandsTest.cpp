/*
 * Drives the command-line front end through the CliTest fixture's run(), which returns exit
 * status, stdout and stderr, against a records folder holding the vehicles CAR, EMPTY and mycar.
 * One table checks the argument rules by status and by a text each stream must contain, each
 * expected error being one line prefixed "vantrel-cli: ". Other tests check how the folder is
 * found: the option, then VANTREL_FOLDER, then Vantrel under HOME. They also check the exact text
 * and JSON of list, show, summary and log, that reading commands leave the folder unchanged, and
 * that numbers keep a full stop under a German default locale.
 */
#include "cli/CliTest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

namespace vantrel::test {
namespace {

// One row per rule of the command line: the arguments (run with --folder and the test's records
// folder after them), the exit status, a text the output holds and a text the one error line
// holds.
struct CommandCase {
    // run appends --folder and the records folder after these, so a case needs no folder of its
    // own.
    QStringList arguments;
    // In the table, 2 goes with malformed command lines, 1 with well-formed ones that name a
    // missing vehicle or file or a chart this process cannot draw, and 0 with success.
    int status;
    // Otherwise a substring the output must contain, not the whole output.
    const char* out; // nullptr: no output
    // Otherwise a substring of stderr, which must then also be a single line starting with
    // "vantrel-cli: ".
    const char* err; // nullptr: no error
};

TEST_F(CliTest, EachCommandLineGivesItsStatusOutputAndError) {
    // Vehicle names match their files whatever the case (car, MyCar, mYcAr), while headings print
    // them upper-case; CAR.DAT and notes.txt are not vehicles. --year takes a four-digit year from
    // 1970 to 2069, so 99 and 2070 are refused, and --units takes only lower-case us or metric.
    // Unknown options are refused before or after the command, and an option a command does not
    // take gets status 2 even when the vehicle exists.
    const CommandCase cases[] = {
        {{"--help"}, 0, "Usage: vantrel-cli [--folder DIR] COMMAND", nullptr},
        {{"-h"}, 0, "Usage: vantrel-cli", nullptr},
        {{"list", "--help"}, 0, "Exit status: 0 done", nullptr},
        {{"--version"}, 0, "vantrel-cli 1.", nullptr},
        {{}, 2, nullptr, "vantrel-cli: no command given. (see vantrel-cli --help)"},
        {{"frobnicate"}, 2, nullptr, "unknown command \"frobnicate\""},
        {{"list", "--bogus"}, 2, nullptr, "Unknown option 'bogus'"},
        {{"--bogus", "list"}, 2, nullptr, "Unknown option 'bogus'"},
        {{"list", "-x"}, 2, nullptr, "Unknown option 'x'"},
        {{"list", "--csv"}, 2, nullptr, "list takes no option --csv"},
        {{"summary", "CAR", "--csv"}, 2, nullptr, "summary takes no option --csv"},
        {{"show", "CAR", "--dry-run"}, 2, nullptr, "show takes no option --dry-run"},
        {{"list", "CAR"}, 2, nullptr, "list does not know what to do with \"CAR\""},
        {{"show"}, 2, nullptr, "show needs more arguments"},
        {{"show", "CAR", "EMPTY"}, 2, nullptr, "does not know what to do with \"EMPTY\""},
        {{"log", "CAR", "--csv", "--json"}, 2, nullptr, "--csv and --json exclude each other"},
        {{"import", "CAR"}, 2, nullptr, "import needs more arguments"},
        {{"export"}, 2, nullptr, "export needs a vehicle name, or --all"},
        {{"export", "--all"}, 2, nullptr, "export --all needs -o DIR"},
        {{"export", "CAR", "--all", "-o", "x"}, 2, nullptr, "export --all takes no vehicle name"},
        {{"export", "CAR", "--force"}, 2, nullptr, "export --force goes with --all"},
        {{"import", "CAR", "x.csv", "--force"}, 2, nullptr, "import takes no option --force"},
        {{"show", "NOPE"}, 1, nullptr, "NOPE: no such vehicle in "},
        {{"show", "CAR.DAT"}, 1, nullptr, "CAR.DAT: no such vehicle"},
        {{"show", "notes.txt"}, 1, nullptr, "notes.txt: no such vehicle"},
        {{"log", "NOPE"}, 1, nullptr, "NOPE: no such vehicle"},
        {{"summary", "NOPE", "--json"}, 1, nullptr, "NOPE: no such vehicle"},
        {{"export", "NOPE"}, 1, nullptr, "NOPE: no such vehicle"},
        {{"import", "NOPE", "x.csv"}, 1, nullptr, "NOPE: no such vehicle"},
        {{"import", "CAR", "no-such-file.csv"}, 1, nullptr, "Cannot read no-such-file.csv: "},
        {{"show", "car"}, 0, "Vehicle Information for CAR", nullptr},
        {{"show", "MYCAR"}, 0, "Vehicle Information for MYCAR", nullptr},
        {{"summary", "MyCar"}, 0, "Summary for MYCAR", nullptr},
        {{"log", "mYcAr"}, 0, "05/01/99", nullptr},
        {{"check"}, 0, "No problems found in ", nullptr},
        {{"economy", "CAR", "--units", "imperial"},
         2,
         nullptr,
         "--units takes us or metric, not \"imperial\"."},
        {{"economy", "CAR", "--units", "US"}, 2, nullptr, "--units takes us or metric"},
        {{"summary", "CAR", "--year", "99"}, 2, nullptr, "--year takes a year from 1970 to 2069"},
        {{"summary", "CAR", "--year", "2070"}, 2, nullptr, "not \"2070\""},
        {{"summary", "CAR", "--year", "x"}, 2, nullptr, "--year takes a year"},
        {{"summary", "CAR", "--year", "1999", "--year", "2000"},
         2,
         nullptr,
         "--year is given more than once"},
        {{"economy", "CAR", "--json"}, 2, nullptr, "economy takes no option --json"},
        {{"log", "CAR", "--units", "metric"}, 2, nullptr, "log takes no option --units"},
        {{"summary", "CAR", "--costs"}, 2, nullptr, "summary takes no option --costs"},
        {{"economy"}, 2, nullptr, "economy needs more arguments"},
        {{"chart", "CAR", "--economy"}, 2, nullptr, "chart needs -o FILE."},
        {{"chart", "CAR", "-o", "c.svg"}, 2, nullptr, "chart needs --economy or --costs."},
        {{"chart", "CAR", "--economy", "--costs", "-o", "c.svg"},
         2,
         nullptr,
         "--economy and --costs exclude each other."},
        {{"chart", "CAR", "--costs", "-o", "c.txt"},
         2,
         nullptr,
         "chart draws into .svg, .png or .pdf files, not \"c.txt\"."},
        {{"chart", "CAR", "--costs", "--csv", "-o", "c.svg"},
         2,
         nullptr,
         "chart takes no option --csv"},
        {{"economy", "NOPE"}, 1, nullptr, "NOPE: no such vehicle"},
        {{"chart", "NOPE", "--costs", "-o", "c.png"}, 1, nullptr, "NOPE: no such vehicle"},
        // Charts need the application object the program makes for them, which a test of the
        // commands in this process does not have.
        {{"chart", "CAR", "--costs", "-o", "c.png"},
         1,
         nullptr,
         "Charts can be drawn only by vantrel-cli itself."},
        {{"economy", "mycar"}, 0, "first fill", nullptr},
        {{"--units", "metric", "economy", "CAR", "--csv"}, 0, "Odometer (km)", nullptr},
        {{"summary", "mycar", "--year", "2005"}, 0, "Summary for MYCAR, 2005\n", nullptr},
    };
    for (const CommandCase& c : cases) {
        // Names the failing command line in the test output.
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const CliRun result = run(c.arguments);
        EXPECT_EQ(result.status, c.status);
        if (c.out) {
            EXPECT_TRUE(result.out.contains(QString::fromUtf8(c.out))) << result.out.toStdString();
        } else {
            // No expected output means none at all, so usage errors print nothing to stdout.
            EXPECT_EQ(result.out, QString());
        }
        if (c.err) {
            EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.err))) << result.err.toStdString();
            EXPECT_TRUE(result.err.startsWith(QStringLiteral("vantrel-cli: ")));
            // Exactly one newline, so the message is a single line ending in it.
            EXPECT_EQ(result.err.count(u'\n'), 1) << "one line: " << result.err.toStdString();
        } else {
            EXPECT_EQ(result.err, QString());
        }
    }
}

TEST_F(CliTest, TheFolderComesFromTheOptionTheEnvironmentOrTheHomeFolder) {
    // The fixture's default run targets the records folder; its listing is the reference every way
    // of naming the folder must reproduce.
    const QString expected = run({QStringLiteral("list")}).out;
    ASSERT_TRUE(expected.contains(QStringLiteral("CHEVROLET")));

    // From here on the runs pass false, and the folder comes from the option each names, the
    // environment or HOME.
    EXPECT_EQ(run({"--folder", records.path(), "list"}, false).out, expected) << "before";
    EXPECT_EQ(run({"list", "--folder", records.path()}, false).out, expected) << "after";
    EXPECT_EQ(
        run({QStringLiteral("list"), QStringLiteral("--folder=") + records.path()}, false).out,
        expected);

    // Saved so the environment can be put back at the end; qgetenv returns a null array for an
    // unset variable, which the restore uses to unset rather than set it empty.
    const QByteArray oldFolder = qgetenv("VANTREL_FOLDER");
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("VANTREL_FOLDER", QFile::encodeName(records.path()));
    EXPECT_EQ(run({"list"}, false).out, expected) << "$VANTREL_FOLDER";

    // With neither option nor variable, the folder is Vantrel under HOME; an existing empty one
    // lists as no vehicles with status 0.
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Vantrel")));
    qunsetenv("VANTREL_FOLDER");
    qputenv("HOME", QFile::encodeName(home.path()));
    const CliRun empty = run({"list"}, false);
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, QStringLiteral("No vehicles in %1/Vantrel.\n").arg(home.path()));

    // A folder that does not exist is refused with status 2 and nothing on stdout, for check as
    // well as list, rather than being read as empty.
    const QString missing = home.filePath(QStringLiteral("nowhere"));
    for (const QStringList& arguments :
         {QStringList{"list", "--folder", missing}, QStringList{"check", "--folder", missing}}) {
        const CliRun refused = run(arguments, false);
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(refused.out, QString()) << "never an empty list";
        EXPECT_EQ(refused.err,
                  QStringLiteral("vantrel-cli: %1: no such records folder.\n").arg(missing));
    }
    // With HOME's Vantrel folder gone the default fails too, and the error names the path that was
    // looked for.
    QDir(home.path()).rmdir(QStringLiteral("Vantrel"));
    const CliRun noHomeFolder = run({"list"}, false);
    EXPECT_EQ(noHomeFolder.status, 2);
    EXPECT_TRUE(noHomeFolder.err.contains(home.path() + QStringLiteral("/Vantrel")));

    qputenv("HOME", oldHome);
    // A null value means the variable was unset before the test.
    if (oldFolder.isNull())
        qunsetenv("VANTREL_FOLDER");
    else
        qputenv("VANTREL_FOLDER", oldFolder);
}

TEST_F(CliTest, ListNamesEachVehicleAsItsFileIsSpelled) {
    // Names appear as their files are spelled, mycar in lower case, and columns are padded to
    // their widest value. EMPTY has no year and no entries, so its last date and odometer are
    // blank.
    const CliRun result = run({QStringLiteral("list")});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, QString());
    EXPECT_EQ(
        result.out,
        QStringLiteral("Name   Make       Model        Year  Entries  Last date  Last odometer\n"
                       "CAR    CHEVROLET  CAVALIER RS  1995        3  03/02/95           13202\n"
                       "EMPTY  FORD       MODEL A                  0\n"
                       "mycar  SAAB       900 TURBO    1987        2  06/01/99             300\n"));
}

TEST_F(CliTest, ShowGivesEveryFieldUnderTheWindowsLabels) {
    // show resolves car to the file CAR.
    const CliRun result = run({QStringLiteral("show"), QStringLiteral("car")});
    EXPECT_EQ(result.status, 0);
    const QStringList lines = result.out.split(u'\n');
    EXPECT_EQ(lines.value(0), QStringLiteral("Vehicle Information for CAR"));
    EXPECT_EQ(lines.value(1), QStringLiteral("  Make:           CHEVROLET"));
    // The odometer prints with a thousands comma.
    EXPECT_TRUE(lines.contains(QStringLiteral("  Odometer:       12,345")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Insurance Information for CAR")));
    EXPECT_TRUE(lines.contains(QStringLiteral("  Coverage:       FULL, $250 DEDUCTIBLE")));
    EXPECT_EQ(lines.size(), 35 + 2 + 1 + 1) << "35 fields, two headings, a blank line, the end";
}

TEST_F(CliTest, SummaryPrintsThePrintableSummaryWithItsClosingLines) {
    // The figures agree: 200 miles over 10.0 gallons is 20.0 MPG, over 4 quarts is 50.0 MPQ, and
    // ($12.50 + $10.00) / 200 = $0.1125 prints as $ 0.11.
    const CliRun result = run({QStringLiteral("summary"), QStringLiteral("mycar")});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, QStringLiteral("Summary for MYCAR\n"
                                         "Fuel\n"
                                         "  Total Gallons Used    10.0\n"
                                         "  Total Fuel Cost     $12.50\n"
                                         "  Average MPG           20.0\n"
                                         "Oil\n"
                                         "  Quarts Used              4\n"
                                         "  Total Oil Cost      $10.00\n"
                                         "  Average MPQ           50.0\n"
                                         "Other Expenses\n"
                                         "  Transmission Fluid   $0.00\n"
                                         "  Coolant              $0.00\n"
                                         "  Grease               $0.00\n"
                                         "  Oil Filter           $0.00\n"
                                         "  Fuel Filter          $0.00\n"
                                         "  Air Filter           $0.00\n"
                                         "Repairs\n"
                                         "  Warranty             $0.00\n"
                                         "  Non-Warranty         $0.00\n"
                                         "  Misc. Other          $0.00\n"
                                         "Operating Cost per Mile = $ 0.11\n"
                                         "Miles driven since purchased = 200\n"
                                         "Total miles on Vehicle = 300\n"));
}

TEST_F(CliTest, SummaryAsJsonHoldsTheFiguresTheTextsAndTheClosingLines) {
    const CliRun result =
        run({QStringLiteral("summary"), QStringLiteral("mycar"), QStringLiteral("--json")});
    EXPECT_EQ(result.status, 0);
    const QJsonObject json = QJsonDocument::fromJson(result.out.toUtf8()).object();
    // vehicle holds the name as its file spells it while caption is upper-case; texts are keyed by
    // label names and hold formatted strings, while figures hold plain numbers.
    EXPECT_EQ(json[QStringLiteral("vehicle")].toString(), QStringLiteral("mycar"));
    EXPECT_EQ(json[QStringLiteral("caption")].toString(), QStringLiteral("Summary for MYCAR"));
    EXPECT_EQ(json[QStringLiteral("closing")].toArray(),
              (QJsonArray{QStringLiteral("Operating Cost per Mile = $ 0.11"),
                          QStringLiteral("Miles driven since purchased = 200"),
                          QStringLiteral("Total miles on Vehicle = 300")}));
    EXPECT_EQ(json[QStringLiteral("texts")][QStringLiteral("lblFuelCost")].toString(),
              QStringLiteral("$12.50"));
    EXPECT_EQ(json[QStringLiteral("figures")][QStringLiteral("MPG")].toDouble(), 20.0);
}

// A vehicle without a log: the missing figures stay empty as on the printable page, and no
// reading command makes a file.
TEST_F(CliTest, ReadingCommandsChangeNothingInTheFolder) {
    const auto before = snapshot();
    const CliRun summary = run({QStringLiteral("summary"), QStringLiteral("EMPTY")});
    EXPECT_EQ(summary.status, 0);
    // EMPTY has no fuel or oil, so each average prints as a label with nothing after it.
    EXPECT_TRUE(summary.out.contains(QStringLiteral("\n  Average MPG\n")));
    EXPECT_TRUE(summary.out.contains(QStringLiteral("\n  Average MPQ\n")));
    // Where the operating cost per mile would stand there is an empty line, and both mileages are
    // 0.
    EXPECT_TRUE(summary.out.endsWith(QStringLiteral("  Misc. Other         $0.00\n"
                                                    "\n"
                                                    "Miles driven since purchased = 0\n"
                                                    "Total miles on Vehicle = 0\n")))
        << summary.out.toStdString();
    // list and check run once without a vehicle; only their stderr is checked.
    for (const char* command : {"list", "check"})
        EXPECT_EQ(run({QString::fromLatin1(command)}).err, QString());
    // Every reading command, with its output options, runs against each vehicle, the one without a
    // log included; the vehicle name goes last.
    for (const char* vehicle : {"CAR", "mycar", "EMPTY"}) {
        for (const QStringList& command :
             {QStringList{"show"}, QStringList{"log"}, QStringList{"log", "--csv"},
              QStringList{"log", "--json"}, QStringList{"summary"},
              QStringList{"summary", "--json"}, QStringList{"export", "--json"},
              QStringList{"summary", "--year", "1999"}, QStringList{"economy"},
              QStringList{"economy", "--csv", "--units", "metric"}}) {
            SCOPED_TRACE((command.join(u' ') + u' ' + QLatin1String(vehicle)).toStdString());
            const CliRun result = run(command + QStringList{QString::fromLatin1(vehicle)});
            EXPECT_EQ(result.status, 0);
            EXPECT_EQ(result.err, QString());
        }
    }
    // No reading command may add, remove or change a file.
    EXPECT_EQ(snapshot(), before);
}

// Numbers are written with a full stop whatever the locale of the process.
TEST_F(CliTest, NumbersKeepTheFullStopInAGermanLocale) {
    // A default-constructed QLocale copies the current default, so it can be restored after the
    // runs.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const CliRun summary = run({QStringLiteral("summary"), QStringLiteral("mycar")});
    const CliRun log = run({QStringLiteral("log"), QStringLiteral("CAR")});
    const CliRun csv = run({QStringLiteral("log"), QStringLiteral("CAR"), QStringLiteral("--csv")});
    // Restored before the expectations, so a failing one cannot leave the German default in place
    // for later tests.
    QLocale::setDefault(previous);
    EXPECT_TRUE(csv.out.contains(QStringLiteral(",11.2,1.19,"))) << csv.out.toStdString();
    EXPECT_TRUE(summary.out.contains(QStringLiteral("$12.50")));
    // 12,50 would be the German form of the same amount.
    EXPECT_FALSE(summary.out.contains(QStringLiteral("12,50")));
    EXPECT_TRUE(log.out.contains(QStringLiteral("11.2"))) << log.out.toStdString();
    EXPECT_TRUE(log.out.contains(QStringLiteral("1.19")));
}

TEST_F(CliTest, LogIsATableOfEveryEntryUnderTheExportColumns) {
    const CliRun result = run({QStringLiteral("log"), QStringLiteral("mycar")});
    EXPECT_EQ(result.status, 0);
    const QStringList lines = result.out.split(u'\n', Qt::SkipEmptyParts);
    // mycar has two entries, so the output is a header and two rows.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(
        lines[0].startsWith(QStringLiteral("#  Date      IsoDate     Dealer         Brand")))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("1  05/01/99  1999-05-01  CORNER GARAGE")))
        << lines[1].toStdString();
    // Every row is padded to the header's width so the columns line up.
    for (const QString& line : lines)
        EXPECT_EQ(line.size(), lines[0].size()) << "the columns line up: " << line.toStdString();
}

} // namespace
} // namespace vantrel::test
