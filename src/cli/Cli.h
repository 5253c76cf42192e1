#pragma once

#include <QDate>
#include <QStringList>
#include <QTextStream>

namespace vantrel::cli {

// The exit statuses of vantrel-cli.
inline constexpr int ExitOk = 0;
// The command failed, or `check` found something.
inline constexpr int ExitFailure = 1;
// The command line is wrong, or the records folder it names does not exist.
inline constexpr int ExitUsage = 2;

// Runs vantrel-cli with `arguments` (without the program's name): the command's output goes to
// `out`, every error as one line to `err`, and the exit status is returned. The records folder is
// the working folder while the command runs; the one before is restored afterwards.
int run(const QStringList& arguments, QTextStream& out, QTextStream& err);
// The same, on the day `today` (the date of an entry added without one).
int run(const QStringList& arguments, QTextStream& out, QTextStream& err, const QDate& today);

// Whether `arguments` ask for a chart, which the program can draw only with a QApplication
// (see makeChartApplication); every other command runs on a QCoreApplication.
bool drawsCharts(const QStringList& arguments);

} // namespace vantrel::cli
