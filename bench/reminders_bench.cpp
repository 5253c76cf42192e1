// `vantrel-cli due` over a fleet: 1,000 vehicles, each with a log of 10,000 entries built by
// 102-byte appends in date order, as a log kept at the pump grows (an entry a day from 01/01/90,
// 30 miles on each time), and 10 reminders in the companion database (by date, by odometer and by
// both, some repeating), so that every vehicle's log is read for its readings. The measure is
// reading those logs once: every log swept front to back, each entry's bytes touched. Files are
// warm in the page cache; the times are medians taken in interleaved rounds, so that a busy machine
// slows each alike (due_vs_sweep).

#include "BenchSupport.h"
#include "DatedFleet.h"
#include "cli/Cli.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace vantrel;
using namespace vantrel::bench::fleet;

// `vantrel-cli due` on the fleet's folder; its output kept in memory.
void runDue(const QString& folder) {
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    const int status = cli::run({QStringLiteral("due"), QStringLiteral("--folder"), folder},
                                outStream, errStream, Today);
    outStream.flush();
    if (status != cli::ExitOk || !err.isEmpty() || out.isEmpty())
        std::abort();
    benchmark::DoNotOptimize(out.size());
}

void BM_DueOverAFleet(benchmark::State& state) {
    const QString folder = fleetFolder();
    const std::vector<std::function<void()>> work = {
        [&] { sweepEveryLog(folder); },
        [&] { runDue(folder); },
    };
    for (const auto& each : work)
        each();
    const std::vector<double> medians = bench::mediansOfRounds(state, work, 1);
    state.counters["sweep_ms"] = medians[0];
    state.counters["due_ms"] = medians[1];
    state.counters["due_vs_sweep"] = medians[1] / medians[0];
}
BENCHMARK(BM_DueOverAFleet)
    ->ArgName("rounds")
    ->Arg(11)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The soon margin is read from settings of the benchmark's own.
    const QTemporaryDir settings;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    return bench::runBenchmarks(argc, argv);
}
