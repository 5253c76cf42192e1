// The fuel economy of a log of a million fills (102 MB) built by 102-byte appends, all dated in
// 1998, against the lifetime expense summary of the same log. Files are warm in the page cache.
// Run with QT_QPA_PLATFORM=offscreen.
//
// - BM_TrendsOfALongLog: the economy series, the summary of the year 1998 and the costs per month,
//   each reading the whole log once, against the lifetime summary (economy_vs_lifetime,
//   year_vs_lifetime, costs_vs_lifetime). Every figure is a median taken in interleaved rounds,
//   so that a busy machine slows each alike.
// - BM_EconomyWithMarks: the economy series of the same log with 100,000 of its entries marked
//   (every tenth; nine of ten partial, the tenth missed), against the same series without marks
//   (marked_vs_unmarked), in interleaved rounds.
// - BM_OpenFuelEconomyWindow: opening the Fuel Economy window on that log, which reads it, sums the
//   year and draws the window with its charts and the first rows of its table.

#include "BenchSupport.h"
#include "QuietPlatform.h"
#include "records/FillMark.h"
#include "records/ProgramState.h"
#include "reports/FrmFuelEconomy.h"
#include "summary/ExpenseSummary.h"
#include "toolkit/FormRegistry.h"
#include "toolkit/Platform.h"
#include "trends/FuelEconomy.h"
#include "trends/PeriodCosts.h"
#include "trends/ServiceLogScan.h"

#include <QApplication>
#include <QSettings>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace vantrel;

constexpr int Entries = 1'000'000;

// The working folder with the vehicle and its log; the window keeps its settings there too.
void enterLogFolder() {
    const QString folder = bench::folderWith(Entries, 1);
    bench::enter(folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

EconomySeries economySeries(FillMarks marks = {}) {
    EconomyCollector economy(std::move(marks));
    if (!scanServiceLog(
             bench::Vehicle,
             [&](const char* entries, qint64 count) { economy.add(entries, count); },
             [&](qint64 entries) { economy.reserve(entries); })
             .ok())
        std::abort();
    return std::move(economy).finish();
}

PeriodCosts costsPerMonth() {
    CostCollector costs;
    if (!scanServiceLog(bench::Vehicle, [&](const char* entries, qint64 count) {
             costs.add(entries, count);
         }).ok())
        std::abort();
    return costs.finish();
}

void BM_TrendsOfALongLog(benchmark::State& state) {
    enterLogFolder();
    const DateRange year{QDate(1998, 1, 1), QDate(1998, 12, 31)};
    const std::vector<std::function<void()>> work = {
        [] { benchmark::DoNotOptimize(ComputeExpenseSummary(bench::Vehicle).TotalCost); },
        [] { benchmark::DoNotOptimize(economySeries().averageEconomy_mpg); },
        [&] { benchmark::DoNotOptimize(ComputeExpenseSummary(bench::Vehicle, year).TotalCost); },
        [] { benchmark::DoNotOptimize(costsPerMonth().years.size()); },
    };
    for (const auto& each : work)
        each();
    const std::vector<double> medians = bench::mediansOfRounds(state, work, 1);
    state.counters["lifetime_ms"] = medians[0];
    state.counters["economy_ms"] = medians[1];
    state.counters["year_ms"] = medians[2];
    state.counters["costs_ms"] = medians[3];
    state.counters["economy_vs_lifetime"] = medians[1] / medians[0];
    state.counters["year_vs_lifetime"] = medians[2] / medians[0];
    state.counters["costs_vs_lifetime"] = medians[3] / medians[0];
}
BENCHMARK(BM_TrendsOfALongLog)
    ->ArgName("rounds")
    ->Arg(31)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Every tenth entry of the log marked: nine of ten partial, the tenth missed.
FillMarks spreadMarks() {
    FillMarks marks;
    for (qint64 entry = 5; entry <= Entries; entry += 10)
        marks.push_back({entry, entry % 100 == 95 ? FillMark::Missed : FillMark::Partial});
    return marks;
}

void BM_EconomyWithMarks(benchmark::State& state) {
    enterLogFolder();
    const FillMarks marks = spreadMarks();
    const std::vector<std::function<void()>> work = {
        [] { benchmark::DoNotOptimize(economySeries().averageEconomy_mpg); },
        [&] { benchmark::DoNotOptimize(economySeries(marks).averageEconomy_mpg); },
    };
    for (const auto& each : work)
        each();
    const std::vector<double> medians = bench::mediansOfRounds(state, work, 1);
    state.counters["marks"] = double(marks.size());
    state.counters["unmarked_ms"] = medians[0];
    state.counters["marked_ms"] = medians[1];
    state.counters["marked_vs_unmarked"] = medians[1] / medians[0];
}
BENCHMARK(BM_EconomyWithMarks)
    ->ArgName("rounds")
    ->Arg(31)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_OpenFuelEconomyWindow(benchmark::State& state) {
    enterLogFolder();
    for (auto _ : state) {
        gVehicleName = bench::Vehicle;
        frmFuelEconomy().Load();
        frmFuelEconomy().Show();
        benchmark::DoNotOptimize(frmFuelEconomy().window()->grab().size());
        state.PauseTiming();
        frmFuelEconomy().Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_OpenFuelEconomyWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::QuietPlatform platform;
    setPlatform(&platform);
    const int status = bench::runBenchmarks(argc, argv);
    destroyAllForms();
    setPlatform(nullptr);
    return status;
}
