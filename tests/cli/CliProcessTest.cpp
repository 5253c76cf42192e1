/*
 * Runs the built command-line program as a child process and checks its exit status, standard
 * output and standard error. runProgram prepares the child's environment and collects a CliRun.
 * expectOutcome compares that CliRun with a ProcessCase after swapping its RECORDS and HOME
 * placeholders for the test folders. The tests cover usage and lookup errors, chart files read
 * back as PNG, PDF or SVG, writes to a full device, the folder lock held by another process, and
 * named pipes or non-files where the program would read. Most tests compare snapshot() before and
 * after, so a refused or drawing-only run must leave the folder as it was.
 */
#include "cli/CliTest.h"

#include "records/FolderLock.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <sys/stat.h>

namespace vantrel::test {
namespace {

// One expected run. expectOutcome searches the output for out but matches err exactly, so a
// nullptr err demands an empty error stream.
struct ProcessCase {
    QStringList arguments; // "RECORDS" stands for the test's records folder
    int status;
    const char* out; // a text the output holds; nullptr: none at all
    const char* err; // the whole error output; nullptr: none ("HOME" stands for the home)
};

// The real program as a child process: no display, a German locale, and a home of its own.
class CliProcessTest : public CliTest {
  protected:
    // Starts VANTREL_CLI_PROGRAM with a copy of the test's environment and waits up to 30 seconds
    // for it. Removing the display variables is what lets the charts test prove drawing works
    // without a display. Removing VANTREL_FOLDER and pointing HOME at the temporary home makes a
    // run without --folder look in HOME/Vantrel, as the bare "list" case expects. Under de_DE the
    // cases still expect "$12.50" in output and accept "Gallons=1,234.5", so numbers do not follow
    // the locale.
    CliRun runProgram(const QStringList& arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "VANTREL_FOLDER"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
        environment.insert(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
        environment.insert(QStringLiteral("HOME"), home.path());
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(VANTREL_CLI_PROGRAM), arguments);
        // EXPECT rather than ASSERT, so a run that times out is reported with its arguments and
        // whatever it printed is still returned. When program goes out of scope, QProcess ends a
        // child that is still running, so no hung child outlives the case.
        EXPECT_TRUE(program.waitForFinished(30000)) << arguments.join(u' ').toStdString();
        // A crash fails the case even if the exit code happens to match, since exitCode only means
        // something after a normal exit.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        return {program.exitCode(), QString::fromUtf8(program.readAllStandardOutput()),
                QString::fromUtf8(program.readAllStandardError())};
    }

    // The output is only searched for c.out, because help texts and listings are long. The error
    // stream must match in full. The placeholders are replaced in the expected text, so
    // "HOME/Vantrel: no such records folder" becomes the temporary home's full path.
    void expectOutcome(const ProcessCase& c, const CliRun& result) {
        EXPECT_EQ(result.status, c.status);
        if (c.out) {
            EXPECT_TRUE(result.out.contains(QString::fromUtf8(c.out))) << result.out.toStdString();
        } else {
            EXPECT_EQ(result.out, QString());
        }
        QString err = QString::fromUtf8(c.err ? c.err : "");
        err.replace(QStringLiteral("RECORDS"), records.path());
        err.replace(QStringLiteral("HOME"), home.path());
        EXPECT_EQ(result.err, err);
    }

    // The child's HOME: a fresh temporary folder per fixture, so no user settings or default
    // records folder are seen. The chart and CSV files are written here, outside the records
    // folder.
    QTemporaryDir home;
};

TEST_F(CliProcessTest, TheProgramExitsWithItsStatusAndOneErrorLine) {
    // Status 2 marks usage errors, each ending in the help hint. Status 1 marks a failure on valid
    // usage, such as an unknown vehicle. --folder may come before or after the command. The two
    // add cases append entries 3 and 4 to mycar, so they must stay last and in this order.
    const ProcessCase cases[] = {
        {{"--help"}, 0, "Usage: vantrel-cli", nullptr},
        {{"--version"}, 0, "vantrel-cli 1.", nullptr},
        {{"list", "--folder", "RECORDS"}, 0, "CAR    CHEVROLET", nullptr},
        {{"--folder", "RECORDS", "summary", "mycar"}, 0, "Total Fuel Cost     $12.50", nullptr},
        {{"log", "--csv", "CAR", "--folder", "RECORDS"}, 0, ",11.2,1.19,", nullptr},
        {{"check", "--folder", "RECORDS"}, 0, "No problems found", nullptr},
        {{}, 2, nullptr, "vantrel-cli: no command given. (see vantrel-cli --help)\n"},
        {{"--frob"}, 2, nullptr, "vantrel-cli: Unknown option 'frob'. (see vantrel-cli --help)\n"},
        {{"list", "--folder"},
         2,
         nullptr,
         "vantrel-cli: Missing value after '--folder'. (see vantrel-cli --help)\n"},
        {{"jump", "--folder", "RECORDS"},
         2,
         nullptr,
         "vantrel-cli: unknown command \"jump\". (see vantrel-cli --help)\n"},
        {{"list"}, 2, nullptr, "vantrel-cli: HOME/Vantrel: no such records folder.\n"},
        {{"show", "nope", "--folder", "RECORDS"},
         1,
         nullptr,
         "vantrel-cli: nope: no such vehicle in RECORDS.\n"},
        {{"add", "--folder", "RECORDS", "mycar", "Date=2024-05-01", "Litres=37.9"},
         0,
         "Added entry 3 to mycar.\n",
         nullptr},
        {{"add", "mycar", "Gallons=1,234.5", "--folder", "RECORDS"},
         0,
         "Added entry 4 to mycar.\n",
         nullptr},
    };
    for (const ProcessCase& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        QStringList arguments = c.arguments;
        // The placeholder is swapped inside each argument, so the case table can be constant and
        // written before the folder path is known.
        arguments.replaceInStrings(QStringLiteral("RECORDS"), records.path());
        expectOutcome(c, runProgram(arguments));
    }
}

// The text of a PDF file as pdftotext reads it.
QString pdfText(const QString& path) {
    QProcess pdftotext;
    // The "-" argument makes pdftotext print the text to standard output instead of writing a .txt
    // file beside the PDF.
    pdftotext.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    // Without pdftotext the output is empty, so the message names the package to install rather
    // than leaving only a failed contains check.
    EXPECT_TRUE(pdftotext.waitForFinished(30000)) << "pdftotext (poppler-utils) is needed";
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// The name of the root element of an XML file and the texts of its elements.
std::pair<QString, QString> xmlRootAndText(const QByteArray& xml) {
    QXmlStreamReader reader(xml);
    QString root;
    QString text;
    while (!reader.atEnd()) {
        // root takes only the first start element's name. Every character token, including
        // whitespace between elements, is appended with a newline, so the caller can look for any
        // label of the drawing with one contains check.
        if (reader.readNext() == QXmlStreamReader::StartElement && root.isEmpty())
            root = reader.name().toString();
        if (reader.isCharacters())
            text += reader.text().toString() + u'\n';
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return {root, text};
}

// Charts are drawn with no display into files of the kind their names ask for; the records
// folder stays as it was, even for a vehicle without a log.
TEST_F(CliProcessTest, ChartsAreDrawnIntoFilesWithoutADisplay) {
    // file is relative to the temporary home, and its extension, not an option, chooses the
    // format.
    struct Case {
        QStringList arguments;
        const char* file;
        const char* text; // a text the drawing holds; nullptr for a picture
    };
    // CAR's entries are all of 1995.
    const Case cases[] = {
        {{"CAR", "--economy"}, "economy.svg", "Economy (MPG) per fill"},
        {{"CAR", "--economy", "--units", "metric"}, "economy.pdf", "Consumption (L/100 km)"},
        {{"CAR", "--costs"}, "costs.svg", "Costs by kind, 1995"},
        {{"CAR", "--costs", "--year", "1995"}, "costs.pdf", "Cost ($)"},
        {{"car", "--economy", "--year", "1995"}, "economy.PNG", nullptr},
        {{"CAR", "--costs", "--year", "2001"}, "empty year.pdf", "Costs by kind, 2001"},
        {{"EMPTY", "--economy"}, "no log.pdf", "MPG"},
        {{"EMPTY", "--costs"}, "no log.png", nullptr},
    };
    // Taken once before all eight runs: none of them may change the records folder, including the
    // two on EMPTY and the one for a year with no entries.
    const auto before = snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Names with spaces and the upper-case "economy.PNG" are accepted, because the suffix is
        // lower-cased before the format checks below; the lower-case "car" still finds CAR.
        const QString path = home.filePath(QString::fromLatin1(c.file));
        const CliRun result = runProgram(QStringList{"chart"} + c.arguments +
                                         QStringList{"-o", path, "--folder", records.path()});
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, QString());
        EXPECT_EQ(result.err, QString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        ASSERT_GT(bytes.size(), 1000);
        const QString extension = QFileInfo(path).suffix().toLower();
        if (extension == u"png") {
            // The eight-byte PNG file signature. Pictures carry no text to search, hence their
            // nullptr text.
            EXPECT_TRUE(bytes.startsWith("\x89PNG\r\n\x1a\n"));
        } else if (extension == u"pdf") {
            EXPECT_TRUE(bytes.startsWith("%PDF-"));
            EXPECT_TRUE(pdfText(path).contains(QString::fromUtf8(c.text)))
                << pdfText(path).toStdString();
        } else {
            // Any other extension here is svg: the root element must be svg and the text nodes
            // must hold the expected title or axis label.
            const auto [root, text] = xmlRootAndText(bytes);
            EXPECT_EQ(root, QStringLiteral("svg"));
            EXPECT_TRUE(text.contains(QString::fromUtf8(c.text))) << text.toStdString();
        }
    }
    EXPECT_EQ(snapshot(), before);

    // The folder nowhere does not exist, so the write fails. The refusal must be status 1 with a
    // single error line, as for other failures of a valid command.
    const QString nowhere = home.filePath(QStringLiteral("nowhere/c.svg"));
    const CliRun refused =
        runProgram({"chart", "CAR", "--costs", "-o", nowhere, "--folder", records.path()});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.startsWith(QStringLiteral("vantrel-cli: Cannot write ")))
        << refused.err.toStdString();
    EXPECT_EQ(refused.err.count(u'\n'), 1);
}

// A full disk under the output is an error, never a silent success.
TEST_F(CliProcessTest, AnOutputThatCannotBeWrittenIsAnError) {
    // /dev/full opens normally but fails every write with "No space left on device", the text
    // expected below. Without it the test is skipped.
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full here";
    // One command per kind of output: listing, summary, CSV log, JSON export, economy and a yearly
    // summary. None names an output file, so the failure must come from writing standard output
    // and must become status 1.
    for (const QStringList& arguments :
         {QStringList{"list"}, QStringList{"summary", "CAR"}, QStringList{"log", "CAR", "--csv"},
          QStringList{"export", "CAR", "--json"}, QStringList{"economy", "CAR"},
          QStringList{"summary", "CAR", "--year", "1995"}}) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        QProcess program;
        // Standard output goes straight to the device, while standard error stays a pipe so the
        // message can be read back.
        program.setStandardOutputFile(QStringLiteral("/dev/full"));
        program.start(QStringLiteral(VANTREL_CLI_PROGRAM),
                      arguments + QStringList{"--folder", records.path()});
        ASSERT_TRUE(program.waitForFinished(30000));
        EXPECT_EQ(program.exitCode(), 1);
        const QString err = QString::fromUtf8(program.readAllStandardError());
        EXPECT_TRUE(err.startsWith(QStringLiteral("vantrel-cli: Cannot write ")))
            << err.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("No space left on device"))) << err.toStdString();
    }
}

// Another program holding the folder keeps import from writing; the lock is the program's own
// (a file in the folder), held here by the test process.
TEST_F(CliProcessTest, ImportInAnotherProcessRespectsTheFolderLock) {
    // mycar's entries are exported first, with no lock held, to have a CSV for the import into
    // CAR.
    const QString csv = home.filePath(QStringLiteral("mycar.csv"));
    ASSERT_EQ(runProgram({"export", "mycar", "-o", csv, "--folder", records.path()}).status, 0);
    {
        // The test process takes the program's own lock in the folder, and tryLock must succeed
        // because no one else holds it. The lock lasts until the end of this block.
        FolderLock program(records.path());
        ASSERT_TRUE(program.tryLock());
        const auto before = snapshot();
        // The import must fail with status 1 and the already-open message, and snapshot() must
        // equal the one taken under the lock.
        const CliRun refused = runProgram({"import", "CAR", csv, "--folder", records.path()});
        EXPECT_EQ(refused.status, 1);
        EXPECT_TRUE(refused.err.contains(QStringLiteral("Vantrel is already open on this folder")))
            << refused.err.toStdString();
        EXPECT_EQ(snapshot(), before);
    }
    // With the lock released at the block's end, the same import succeeds and adds mycar's two
    // exported entries. CAR.DAT then holds 5 records: its 3 earlier ones plus these 2.
    const CliRun imported = runProgram({"import", "CAR", csv, "--folder", records.path()});
    EXPECT_EQ(imported.status, 0) << imported.err.toStdString();
    EXPECT_TRUE(imported.out.endsWith(QStringLiteral("Added 2 entries to CAR.DAT.\n")));
    EXPECT_EQ(read(QStringLiteral("CAR.DAT")).size(), 5 * ServiceRecordLength);
    EXPECT_FALSE(QFile::exists(records.filePath(FolderLock::fileName())))
        << "the lock goes with the program";
}

// Named pipes where a vehicle file and a log would be are never opened: no command waits on one.
// Each command runs as a child process, so that one that would wait is ended all the same.
TEST_F(CliProcessTest, NoCommandWaitsOnANamedPipe) {
    // PIPE takes the place of a vehicle file and EMPTY.DAT replaces EMPTY's log. Mode 0600 lets
    // only the owner read and write, and mkfifo returns 0 on success.
    for (const char* pipe : {"PIPE", "EMPTY.DAT"})
        ASSERT_EQ(
            ::mkfifo(QFile::encodeName(records.filePath(QString::fromLatin1(pipe))).constData(),
                     0600),
            0);
    // list still prints EMPTY's line from its vehicle file but exits 1 over the log. check reports
    // both pipes on standard output with status 1 and nothing on standard error. show treats PIPE
    // as no vehicle at all.
    const ProcessCase cases[] = {
        {{"list"}, 1, "EMPTY  FORD", "vantrel-cli: Cannot read EMPTY.DAT: not a file\n"},
        {{"check"},
         1,
         "EMPTY.DAT: a named pipe, not a service log; no command reads it.\n"
         "PIPE: a named pipe, not a vehicle file; no command reads it.\n",
         nullptr},
        {{"log", "EMPTY"}, 1, nullptr, "vantrel-cli: Cannot read EMPTY.DAT: not a file\n"},
        {{"export", "EMPTY"}, 1, nullptr, "vantrel-cli: Cannot read EMPTY.DAT: not a file\n"},
        {{"show", "PIPE"}, 1, nullptr, "vantrel-cli: PIPE: no such vehicle in RECORDS.\n"},
    };
    for (const ProcessCase& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        // If a command did block on a pipe, runProgram's 30-second wait fails that case instead of
        // hanging the suite.
        expectOutcome(c, runProgram(c.arguments + QStringList{"--folder", records.path()}));
    }
}

// Import reads regular files only: a pipe no one writes to, a device that never ends and a folder
// are refused at once, before the folder's lock is asked for.
TEST_F(CliProcessTest, ImportRefusesWhatIsNoRegularFileBeforeTakingTheLock) {
    // A FIFO with no writer: opening it to read would block until a writer appears, so the refusal
    // has to come from the file's type.
    const QString pipe = home.filePath(QStringLiteral("pipe.csv"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // The lock is held for the whole test. Had import asked for the lock first, every case would
    // fail with the lock message rather than the Cannot read line, which is how the order is
    // proven.
    FolderLock program(records.path());
    ASSERT_TRUE(program.tryLock());
    const auto before = snapshot();
    const struct {
        QString path;
        const char* reason;
    } cases[] = {
        {pipe, "it is a named pipe, not a file"},
        {QStringLiteral("/dev/zero"), "it is a device, not a file"},
        {home.path(), "it is a folder, not a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const CliRun refused = runProgram({"import", "CAR", c.path, "--folder", records.path()});
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(refused.out, QString());
        EXPECT_EQ(refused.err, QStringLiteral("vantrel-cli: Cannot read %1: %2\n")
                                   .arg(c.path, QLatin1String(c.reason)));
    }
    EXPECT_EQ(snapshot(), before);
}

} // namespace
} // namespace vantrel::test
