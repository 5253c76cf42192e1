#include "cli/Cli.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

// vantrel-cli: Vantrel's records on the command line. No window, no display.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vantrel-cli"));
    QFile standardOutput;
    QFile standardError;
    standardOutput.open(stdout, QIODevice::WriteOnly);
    standardError.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered);
    QTextStream out(&standardOutput);
    QTextStream err(&standardError);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return vantrel::cli::run(arguments, out, err);
}
