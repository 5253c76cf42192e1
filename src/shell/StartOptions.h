#pragma once

#include <QString>
#include <QStringList>

namespace vantrel {

// What the command line asks of the program: `vantrel [FOLDER]`, `vantrel --help` or
// `vantrel --version`. Read before anything else, with no display and no files touched.
struct StartOptions {
    enum class Action { Start, ShowHelp, ShowVersion, Refuse };
    Action action = Action::Start;
    // The records folder named on the command line; empty for the folder the program starts in.
    QString folder;
    // Why the command line is refused, in a sentence.
    QString error;
};

// Reads the arguments that follow the program's name.
StartOptions readStartOptions(const QStringList& arguments);

// The text of --help: the command line, what the program does and where it keeps the records.
QString usageText();

// The text of --version: "Vantrel " and the version.
QString versionText();

} // namespace vantrel
