/*
 * Turns the command-line words into one command run and its exit status. The parsed words are
 * checked in order: help, version, a known command, then its options and argument count against
 * the command table. Next, the process enters the records folder for the run, with a Context
 * holding the streams, the absolute folder, the start folder and today's date. After the command
 * returns, the output is flushed and checked, so a failed write turns any status into a failure.
 * The folder before is put back when the run ends.
 */
#include "cli/Cli.h"

#include "cli/CommandLine.h"
#include "cli/Context.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>

#include <array>
#include <limits>

namespace vantrel::cli {

namespace {

// minArguments and maxArguments bound the positional words after the command name. A max of the
// largest qsizetype means any number of words.
struct Command {
    const char* name;
    qsizetype minArguments;
    qsizetype maxArguments;
    // The options the command takes besides --folder.
    QStringList options;
    int (*run)(const Context&);
};

// The table is built once, on first use. The 18 names are distinct, so findCommand's first match
// is the only match.
const std::array<Command, 18>& commands() {
    static const std::array<Command, 18> table{{
        {"list", 0, 0, {}, listCommand},
        {"show", 1, 1, {}, showCommand},
        {"log", 1, 1, {"csv", "json"}, logCommand},
        {"summary", 1, 1, {"json", "year"}, summaryCommand},
        {"economy", 1, 1, {"units", "year", "csv"}, economyCommand},
        {"chart", 1, 1, {"economy", "costs", "output", "units", "year"}, chartCommand},
        {"export", 0, 1, {"csv", "json", "output", "all", "force", "to"}, exportCommand},
        {"import", 2, 2, {"dry-run", "car", "units", "dates", "decimal", "map"}, importCommand},
        {"entry",
         2,
         std::numeric_limits<qsizetype>::max(),
         {"json", "attach", "detach", "delete"},
         entryCommand},
        {"add", 2, std::numeric_limits<qsizetype>::max(), {}, addCommand},
        {"check", 0, 0, {}, checkCommand},
        {"remind",
         2,
         2,
         {"date", "odometer", "every-months", "every-miles", "kind", "note"},
         remindCommand},
        {"reminders", 0, 1, {"json", "ics", "output"}, remindersCommand},
        {"done", 2, 2, {"date", "odometer"}, doneCommand},
        {"snooze", 2, 2, {"days", "miles"}, snoozeCommand},
        {"forget", 2, 2, {}, forgetCommand},
        {"due", 0, 0, {"within-days", "json", "notify"}, dueCommand},
        {"garage", 0, 0, {"json"}, garageCommand},
    }};
    return table;
}

// The match is exact and case-sensitive: "Show" finds nothing, and the caller reports an unknown
// command.
const Command* findCommand(const QString& name) {
    for (const Command& command : commands()) {
        if (name == QLatin1String(command.name))
            return &command;
    }
    return nullptr;
}

// Flushing at once gets the message out before the caller returns its status, even when the stream
// is buffered.
void writeError(QTextStream& err, const QString& message) {
    err << "vantrel-cli: " << message << '\n';
    err.flush();
}

int usageError(QTextStream& err, const QString& message) {
    writeError(err, message + QStringLiteral(" (see vantrel-cli --help)"));
    return ExitUsage;
}

// Why the words and options do not fit the command, or nothing when they do.
std::optional<QString> misfit(const Command& command, const Invocation& invocation) {
    // Options are checked before the argument count, so an unknown option is reported even when
    // words are missing too.
    for (const QString& option : invocation.options) {
        if (!command.options.contains(option))
            return QStringLiteral("%1 takes no option --%2.").arg(invocation.command, option);
    }
    if (invocation.csv && invocation.json)
        return QStringLiteral("--csv and --json exclude each other.");
    const qsizetype count = invocation.arguments.size();
    if (count < command.minArguments)
        return QStringLiteral("%1 needs more arguments.").arg(invocation.command);
    // For example, "show a b" gives count 2 against a max of 1, and names "b", the first word too
    // many.
    if (count > command.maxArguments)
        return QStringLiteral("%1 does not know what to do with \"%2\".")
            .arg(invocation.command, invocation.arguments.at(command.maxArguments));
    return std::nullopt;
}

// Makes a folder the working folder while it lives, and puts the one before back.
class InFolder {
  public:
    // previous_ is declared before entered_, so the current path is captured before setCurrent
    // changes it. The destructor restores it whether or not entering worked.
    explicit InFolder(const QString& folder)
        : previous_(QDir::currentPath()), entered_(QDir::setCurrent(folder)) {}
    ~InFolder() { QDir::setCurrent(previous_); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;
    bool entered() const { return entered_; }

  private:
    QString previous_;
    bool entered_;
};

} // namespace

int Context::fail(const QString& message, int status) const {
    writeError(err, message);
    return status;
}

void Context::warn(const QString& message) const {
    writeError(err, message);
}

// Paths the user gave are taken relative to the folder the program started in, not the records
// folder it now works in.
QString Context::givenPath(const QString& path) const {
    return QDir(startFolder).absoluteFilePath(path);
}

// The failure is reported here, so a caller that gets no name only has to return ExitFailure.
std::optional<QString> Context::vehicleNamed(const FolderNames& names, const QString& asked) const {
    const auto name = names.findVehicle(asked);
    if (!name)
        fail(QStringLiteral("%1: no such vehicle in %2.").arg(asked, folder), ExitFailure);
    return name;
}

// Parses the words on its own, apart from run. It is true only for a well-formed `chart` command
// without --help or --version; a usage error gives false.
bool drawsCharts(const QStringList& arguments) {
    const auto parsed = parseCommandLine(arguments);
    const auto* invocation = std::get_if<Invocation>(&parsed);
    return invocation && !invocation->help && !invocation->version &&
           invocation->command == u"chart";
}

int run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    return run(arguments, out, err, QDate::currentDate());
}

// today becomes context.today for every command; the overload without it passes the current date.
int run(const QStringList& arguments, QTextStream& out, QTextStream& err, const QDate& today) {
    const auto parsed = parseCommandLine(arguments);
    if (const auto* error = std::get_if<UsageError>(&parsed))
        return usageError(err, error->message);
    const Invocation& invocation = std::get<Invocation>(parsed);
    if (invocation.help) {
        out << usageText();
        return ExitOk;
    }
    if (invocation.version) {
        out << "vantrel-cli " << VANTREL_VERSION << '\n';
        return ExitOk;
    }
    if (invocation.command.isEmpty())
        return usageError(err, QStringLiteral("no command given."));
    const Command* command = findCommand(invocation.command);
    if (!command)
        return usageError(err, QStringLiteral("unknown command \"%1\".").arg(invocation.command));
    if (const auto why = misfit(*command, invocation))
        return usageError(err, *why);

    // A missing records folder is a usage error, not a failure, and the message is written without
    // the help hint.
    const QFileInfo folder(invocation.folder);
    if (!folder.isDir()) {
        writeError(err, QStringLiteral("%1: no such records folder.").arg(invocation.folder));
        return ExitUsage;
    }
    // QDir::currentPath() is read here, before InFolder changes it, so startFolder is the folder
    // the program was started in.
    const Context context{invocation, folder.absoluteFilePath(), out,
                          err,        QDir::currentPath(),       today};
    const InFolder inFolder(context.folder);
    if (!inFolder.entered())
        return context.fail(
            QStringLiteral("%1: the records folder cannot be opened.").arg(context.folder),
            ExitFailure);
    // The command runs with the records folder as the working folder, so relative file names
    // resolve inside it.
    const int status = command->run(context);
    // Exports write past the stream into its file, which holds the last of it until flushed.
    out.flush();
    // Only a file device holds data past the stream's own flush. A bad stream status or a failed
    // file flush makes even a successful command end with ExitFailure.
    auto* file = qobject_cast<QFileDevice*>(out.device());
    if (out.status() != QTextStream::Ok || (file && !file->flush()))
        return context.fail(QStringLiteral("Cannot write the output: %1")
                                .arg(file ? file->errorString() : QStringLiteral("failed")),
                            ExitFailure);
    return status;
}

} // namespace vantrel::cli
