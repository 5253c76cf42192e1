/*
 * Runs the built vantrel-cli as a child process with glibc's loader tracing turned on, and
 * collects the file name of every shared object the child mapped. runProgram clears the display
 * and folder variables, points HOME at a scratch folder, adds --folder with the records path, then
 * parses the loader's log named after the child's pid; qtLibraries cuts that set down to Qt
 * library stems. The tests check that ordinary commands load Qt Core alone, that chart loads its
 * drawing module and Qt Charts, and that a lone copy of the program reports each missing module in
 * one line.
 */
#include "cli/CliTest.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <set>

namespace vantrel::test {
namespace {

// vantrel-cli as a child process, with the dynamic loader telling which shared objects it loads.
class CliLibrariesTest : public CliTest {
  protected:
    struct Loaded {
        CliRun run;
        // A set, so an object mapped more than once counts once and comparisons do not depend on
        // load order.
        std::set<QString> libraries; // the file names of every shared object loaded
    };

    Loaded runProgram(const QString& program, const QStringList& arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With no display or platform variables, the child sees no display; without
        // VANTREL_FOLDER, only the --folder argument chooses the records.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "VANTREL_FOLDER"})
            environment.remove(QString::fromLatin1(name));
        // HOME in scratch keeps the child away from the real user's files and settings.
        environment.insert(QStringLiteral("HOME"), scratch.path());
        // LD_DEBUG=files makes the loader log each object it maps, and LD_DEBUG_OUTPUT sends that
        // log to scratch/ld, to which the loader appends the pid.
        environment.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
        environment.insert(QStringLiteral("LD_DEBUG_OUTPUT"),
                           scratch.filePath(QStringLiteral("ld")));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(program, arguments + QStringList{"--folder", records.path()});
        EXPECT_TRUE(process.waitForStarted(30000));
        // Read while the child still runs, since the log's file name carries this pid.
        const qint64 pid = process.processId();
        EXPECT_TRUE(process.waitForFinished(30000)) << arguments.join(u' ').toStdString();
        // Exit code, standard output and standard error, in CliRun's order; the library set is
        // filled from the log below.
        Loaded loaded{{process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                       QString::fromUtf8(process.readAllStandardError())},
                      {}};
        // The loader writes ld.<pid>: "file=libQt6Core.so.6 [0];  generating link map".
        const QRegularExpression mapped(
            QStringLiteral(R"(file=(\S+) \[\d+\];\s+generating link map)"));
        QFile log(scratch.filePath(QStringLiteral("ld.%1").arg(pid)));
        EXPECT_TRUE(log.open(QIODevice::ReadOnly)) << log.fileName().toStdString();
        const QString text = QString::fromUtf8(log.readAll());
        for (auto match = mapped.globalMatch(text); match.hasNext();)
            loaded.libraries.insert(QFileInfo(match.next().captured(1)).fileName());
        // Removed after reading, so scratch holds no loader log between runs.
        log.remove();
        return loaded;
    }

    // Keeps names starting with libQt, cut at the first dot: libQt6Core.so.6 becomes libQt6Core,
    // so the version suffix does not matter.
    static std::set<QString> qtLibraries(const std::set<QString>& libraries) {
        std::set<QString> qt;
        for (const QString& library : libraries)
            if (library.startsWith(QStringLiteral("libQt")))
                qt.insert(library.section(u'.', 0, 0));
        return qt;
    }

    QTemporaryDir scratch;
};

// Every command but chart starts with Qt Core alone: no Qt GUI, Widgets, Charts or D-Bus.
TEST_F(CliLibrariesTest, CommandsButChartLoadQtCoreAlone) {
    const QStringList commands[] = {
        {"summary", "CAR"},
        {"summary", "CAR", "--year", "1995"},
        {"economy", "CAR"},
        {"economy", "CAR", "--csv"},
        {"log", "CAR"},
        {"list"},
        {"due"},
    };
    for (const QStringList& command : commands) {
        SCOPED_TRACE(command.join(u' ').toStdString());
        const Loaded loaded = runProgram(QStringLiteral(VANTREL_CLI_PROGRAM), command);
        EXPECT_EQ(loaded.run.status, 0) << loaded.run.err.toStdString();
        // An exact set: any other Qt library, such as libQt6Gui, fails the comparison.
        EXPECT_EQ(qtLibraries(loaded.libraries), std::set<QString>{QStringLiteral("libQt6Core")});
    }
}

// chart loads its drawing code and draws.
TEST_F(CliLibrariesTest, ChartLoadsTheDrawingAndDraws) {
    const QString path = scratch.filePath(QStringLiteral("economy.svg"));
    const Loaded loaded =
        runProgram(QStringLiteral(VANTREL_CLI_PROGRAM), {"chart", "CAR", "--economy", "-o", path});
    EXPECT_EQ(loaded.run.status, 0);
    EXPECT_EQ(loaded.run.err, QString());
    // count is 0 or 1 on a set, so it serves as a yes or no.
    EXPECT_TRUE(loaded.libraries.count(QStringLiteral("chart-drawing.so")));
    EXPECT_TRUE(qtLibraries(loaded.libraries).count(QStringLiteral("libQt6Charts")));
    QFile chart(path);
    ASSERT_TRUE(chart.open(QIODevice::ReadOnly));
    EXPECT_TRUE(chart.readAll().contains("Economy (MPG) per fill"));
}

// A program whose modules are missing says so in one line: the chart is not drawn (status 1),
// the notification is not sent but the due list is written (status 0).
TEST_F(CliLibrariesTest, AMissingModuleIsSaidInOneLine) {
    const QString alone = scratch.filePath(QStringLiteral("vantrel-cli"));
    // The copy sits alone in scratch, where the test expects the program to find neither
    // chart-drawing.so nor due-notification.so.
    ASSERT_TRUE(QFile::copy(QStringLiteral(VANTREL_CLI_PROGRAM), alone));
    const QString path = scratch.filePath(QStringLiteral("economy.svg"));
    const CliRun chart = runProgram(alone, {"chart", "CAR", "--economy", "-o", path}).run;
    EXPECT_EQ(chart.status, 1);
    EXPECT_EQ(chart.out, QString());
    EXPECT_EQ(
        chart.err,
        QStringLiteral("vantrel-cli: Cannot draw the chart: chart-drawing.so is not installed\n"));
    // A failed draw leaves no output file behind.
    EXPECT_FALSE(QFile::exists(path));

    // Added through the copy itself, so the due list has a reminder to show.
    ASSERT_EQ(runProgram(alone, {"remind", "CAR", "Wipers", "--date", "2024-03-01"}).run.status, 0);
    const CliRun due = runProgram(alone, {"due", "--notify"}).run;
    EXPECT_EQ(due.status, 0);
    // The list is still written; only the notification fails, with status 0.
    EXPECT_TRUE(due.out.contains(QStringLiteral("Wipers"))) << due.out.toStdString();
    EXPECT_EQ(due.err, QStringLiteral("vantrel-cli: Cannot send the notification: "
                                      "due-notification.so is not installed\n"));
}

} // namespace
} // namespace vantrel::test
