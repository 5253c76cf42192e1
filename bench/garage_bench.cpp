// `vantrel-cli garage` over the fleet of DatedFleet.h: every vehicle's row (last entry, this
// year's and the last 12 months' miles and cost, the economy of the last 12 months, the cost per
// mile and the next reminder), against reading those logs once: every log swept front to back,
// each entry's bytes touched. Files are warm in the page cache; the times are medians taken in
// interleaved rounds, so that a busy machine slows each alike (garage_vs_sweep).

#include "BenchSupport.h"
#include "DatedFleet.h"
#include "cli/Cli.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace vantrel;
using namespace vantrel::bench::fleet;

// `vantrel-cli garage` on the fleet's folder; its output kept in memory.
void runGarage(const QString& folder) {
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    const int status = cli::run({QStringLiteral("garage"), QStringLiteral("--folder"), folder},
                                outStream, errStream, Today);
    outStream.flush();
    if (status != cli::ExitOk || !err.isEmpty() || out.count(u'\n') != Vehicles + 1)
        std::abort();
    benchmark::DoNotOptimize(out.size());
}

void BM_GarageOfAFleet(benchmark::State& state) {
    const QString folder = fleetFolder();
    const std::vector<std::function<void()>> work = {
        [&] { sweepEveryLog(folder); },
        [&] { runGarage(folder); },
    };
    for (const auto& each : work)
        each();
    const std::vector<double> medians = bench::mediansOfRounds(state, work, 1);
    state.counters["sweep_ms"] = medians[0];
    state.counters["garage_ms"] = medians[1];
    state.counters["garage_vs_sweep"] = medians[1] / medians[0];
}
BENCHMARK(BM_GarageOfAFleet)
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
