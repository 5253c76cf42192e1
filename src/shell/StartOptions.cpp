/*
 * Reads the command line in three passes. First, --help or --version anywhere wins. Second, any
 * other argument starting with '-' is refused. Third, at most one argument left names the records
 * folder.
 */
#include "shell/StartOptions.h"

namespace vantrel {

// For example, ["--bogus", "--help"] gives ShowHelp because the first loop scans every argument;
// ["a", "b"] is refused; [] starts with an empty folder.
StartOptions readStartOptions(const QStringList& arguments) {
    StartOptions options;
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            options.action = StartOptions::Action::ShowHelp;
            return options;
        }
        if (argument == QLatin1String("--version") || argument == QLatin1String("-v")) {
            options.action = StartOptions::Action::ShowVersion;
            return options;
        }
    }
    for (const QString& argument : arguments) {
        // A lone "-" counts as an unknown option too.
        if (argument.startsWith(u'-')) {
            options.action = StartOptions::Action::Refuse;
            options.error = QStringLiteral("Unknown option %1.").arg(argument);
            return options;
        }
    }
    if (arguments.size() > 1) {
        options.action = StartOptions::Action::Refuse;
        options.error = QStringLiteral("Name one records folder at most.");
        return options;
    }
    if (!arguments.isEmpty())
        options.folder = arguments.first();
    return options;
}

QString usageText() {
    return QStringLiteral(
        "Usage: vantrel [FOLDER]\n"
        "       vantrel --help | --version\n"
        "\n"
        "Vantrel keeps the records of your vehicles: for each one a vehicle file (make, model,\n"
        "dealer, lien holder, insurance) and a service log of fuel, oil, filters, fluids, repairs\n"
        "and other expenses. It shows what each vehicle costs to run, on screen and on a printed\n"
        "page, and prints a report of the whole vehicle record.\n"
        "\n"
        "FOLDER is the records folder, where each vehicle is kept as two files: NAME, the\n"
        "vehicle file, and NAME.DAT, its service log. Without FOLDER the records are kept in the\n"
        "folder Vantrel is started in. Only one Vantrel at a time works on a folder; a second\n"
        "start on the same folder brings the open one to the front and ends.\n"
        "\n"
        "  -h, --help     show this text and end\n"
        "  -v, --version  show the version and end\n");
}

QString versionText() {
    // VANTREL_VERSION must expand to a string literal, since it is joined to the literal at
    // compile time.
    return QStringLiteral("Vantrel " VANTREL_VERSION "\n");
}

} // namespace vantrel
