#include "cli/CommandLine.h"

#include <QCommandLineParser>
#include <QDir>

namespace vantrel::cli {

namespace {

QString defaultFolder() {
    const QString fromEnvironment = qEnvironmentVariable("VANTREL_FOLDER");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QDir::homePath() + QStringLiteral("/Vantrel");
}

} // namespace

std::variant<Invocation, UsageError> parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption folder(QStringLiteral("folder"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption output(QStringList{QStringLiteral("o"), QStringLiteral("output")},
                                    QString(), QStringLiteral("FILE"));
    const QCommandLineOption car(QStringLiteral("car"), QString(), QStringLiteral("NAME"));
    const QCommandLineOption csv(QStringLiteral("csv"));
    const QCommandLineOption json(QStringLiteral("json"));
    const QCommandLineOption all(QStringLiteral("all"));
    const QCommandLineOption dryRun(QStringLiteral("dry-run"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOptions({folder, output, car, csv, json, all, dryRun, help, version});

    if (!parser.parse(QStringList{QStringLiteral("vantrel-cli")} + arguments))
        return UsageError{parser.errorText()};

    Invocation invocation;
    QStringList words = parser.positionalArguments();
    if (!words.isEmpty())
        invocation.command = words.takeFirst();
    invocation.arguments = words;
    invocation.folder = parser.isSet(folder) ? parser.value(folder) : defaultFolder();
    invocation.output = parser.value(output);
    invocation.car = parser.value(car);
    invocation.csv = parser.isSet(csv);
    invocation.json = parser.isSet(json);
    invocation.all = parser.isSet(all);
    invocation.dryRun = parser.isSet(dryRun);
    invocation.help = parser.isSet(help);
    invocation.version = parser.isSet(version);
    for (const QCommandLineOption* option : {&output, &car, &csv, &json, &all, &dryRun}) {
        if (parser.isSet(*option))
            invocation.options << option->names().constLast();
    }
    for (const QCommandLineOption* option : {&folder, &output, &car}) {
        if (parser.values(*option).size() > 1)
            return UsageError{
                QStringLiteral("--%1 is given more than once.").arg(option->names().constLast())};
    }
    return invocation;
}

QString usageText() {
    return QStringLiteral(
        "Usage: vantrel-cli [--folder DIR] COMMAND [ARGUMENTS] [OPTIONS]\n"
        "\n"
        "Reads and writes the vehicle records of Vantrel. The records folder is DIR, else\n"
        "$VANTREL_FOLDER, else ~/Vantrel. Options may stand before or after the command.\n"
        "\n"
        "Commands:\n"
        "  list                         each vehicle: make, model, year, entries, last date and\n"
        "                               odometer\n"
        "  show NAME                    the vehicle and its insurance\n"
        "  log NAME [--csv|--json]      the service log, as a table unless --csv or --json\n"
        "  summary NAME [--json]        the expense summary as the printable summary shows it\n"
        "  export NAME [--csv|--json] [-o FILE]\n"
        "                               the service log as CSV (the default) or JSON, to FILE or\n"
        "                               to standard output\n"
        "  export --all [--csv|--json] -o DIR\n"
        "                               every vehicle's log, one file each, into DIR\n"
        "  import NAME FILE [--dry-run] [--car CAR]\n"
        "                               adds the entries of a CSV file (Vantrel, Fuelly or\n"
        "                               LubeLogger) to the log; --dry-run only says what it\n"
        "                               would do; --car picks a car of a Fuelly file\n"
        "  check                        reports damage in the folder and changes nothing\n"
        "\n"
        "Options:\n"
        "  --folder DIR                 the records folder\n"
        "  -h, --help                   this text\n"
        "  --version                    the version\n"
        "\n"
        "Exit status: 0 done; 1 failed, or check found something; 2 wrong command line or no\n"
        "such records folder.\n");
}

} // namespace vantrel::cli
