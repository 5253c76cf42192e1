#pragma once

#include "cli/Cli.h"
#include "cli/CommandLine.h"
#include "cli/Folder.h"

#include <QDate>
#include <QString>
#include <QTextStream>

#include <optional>

namespace vantrel::cli {

// What a command works with: the command line, the records folder (the working folder while the
// command runs) and the two streams.
struct Context {
    const Invocation& invocation;
    // The records folder as an absolute path.
    QString folder;
    QTextStream& out;
    QTextStream& err;
    // Where the person started the program.
    QString startFolder;
    // The day the command takes for today.
    QDate today;

    // Writes "vantrel-cli: " and `message` as one line to the error stream; returns `status`.
    int fail(const QString& message, int status) const;
    // Writes "vantrel-cli: " and `message` as one line to the error stream, for what the person
    // should know of a command that goes on.
    void warn(const QString& message) const;
    // A path the person gave, taken from the folder the program was started in.
    QString givenPath(const QString& path) const;
    // The vehicle file that `asked` names (without regard to case), or nothing once the error
    // is written.
    std::optional<QString> vehicleNamed(const FolderNames& names, const QString& asked) const;
};

// The commands. Each returns the exit status.
int listCommand(const Context& context);
int showCommand(const Context& context);
int logCommand(const Context& context);
int summaryCommand(const Context& context);
int economyCommand(const Context& context);
int chartCommand(const Context& context);
int exportCommand(const Context& context);
int importCommand(const Context& context);
int entryCommand(const Context& context);
int addCommand(const Context& context);
int checkCommand(const Context& context);
int remindCommand(const Context& context);
int remindersCommand(const Context& context);
int doneCommand(const Context& context);
int snoozeCommand(const Context& context);
int forgetCommand(const Context& context);
int dueCommand(const Context& context);
int garageCommand(const Context& context);

} // namespace vantrel::cli
