// `vantrel-cli economy` of a log of a million fills (102 MB) built by 102-byte appends, as a table
// and as CSV, against `vantrel-cli summary` (the lifetime summary) of the same log, each written
// to /dev/null as the program writes to a file (economy_vs_summary, csv_vs_summary). Files are
// warm in the page cache; the times are medians taken in interleaved rounds, so that a busy
// machine slows each alike. The same three again as whole vantrel-cli processes, start-up
// included (BM_EconomyOfALongLogInProcesses).

#include "BenchSupport.h"
#include "cli/Cli.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace vantrel;

constexpr int Entries = 1'000'000;

// `vantrel-cli` with `arguments` on the log's folder, its output written to /dev/null.
void runCli(const QStringList& arguments, const QString& folder) {
    QFile null(QStringLiteral("/dev/null"));
    if (!null.open(QIODevice::WriteOnly))
        std::abort();
    QString err;
    QTextStream out(&null), errStream(&err);
    const int status =
        cli::run(arguments + QStringList{QStringLiteral("--folder"), folder}, out, errStream);
    out.flush();
    if (status != cli::ExitOk || !err.isEmpty())
        std::abort();
}

// The program `vantrel-cli` run with `arguments` on the log's folder, its output sent to
// /dev/null.
void runCliProcess(const QStringList& arguments, const QString& folder) {
    QProcess child;
    child.setStandardOutputFile(QProcess::nullDevice());
    child.start(QStringLiteral(VANTREL_CLI_PROGRAM),
                arguments + QStringList{QStringLiteral("--folder"), folder});
    if (!child.waitForFinished(600'000) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != cli::ExitOk || !child.readAllStandardError().isEmpty())
        std::abort();
}

// `summary`, `economy` and `economy --csv` of the long log, each run by `run`, timed in
// interleaved rounds, with the ratios of the two economies to the summary.
void timeCommands(benchmark::State& state,
                  void (*run)(const QStringList& arguments, const QString& folder)) {
    const QString folder = bench::folderWith(Entries, 1);
    const std::vector<QStringList> commands = {
        {QStringLiteral("summary"), bench::Vehicle},
        {QStringLiteral("economy"), bench::Vehicle},
        {QStringLiteral("economy"), bench::Vehicle, QStringLiteral("--csv")},
    };
    std::vector<std::function<void()>> work;
    for (const QStringList& arguments : commands)
        work.push_back([&, arguments] { run(arguments, folder); });
    for (const auto& each : work)
        each();
    const std::vector<double> medians = bench::mediansOfRounds(state, work, 1);
    state.counters["summary_ms"] = medians[0];
    state.counters["economy_ms"] = medians[1];
    state.counters["csv_ms"] = medians[2];
    state.counters["economy_vs_summary"] = medians[1] / medians[0];
    state.counters["csv_vs_summary"] = medians[2] / medians[0];
}

void BM_EconomyOfALongLog(benchmark::State& state) {
    timeCommands(state, runCli);
}
BENCHMARK(BM_EconomyOfALongLog)
    ->ArgName("rounds")
    ->Arg(5)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_EconomyOfALongLogInProcesses(benchmark::State& state) {
    timeCommands(state, runCliProcess);
}
BENCHMARK(BM_EconomyOfALongLogInProcesses)
    ->ArgName("rounds")
    ->Arg(5)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The settings are the benchmark's own.
    const QTemporaryDir settings;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    return bench::runBenchmarks(argc, argv);
}
