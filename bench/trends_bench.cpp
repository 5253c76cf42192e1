// The fuel economy of a log of a million fills (102 MB), all dated in one year, against the
// lifetime expense summary of the same log: the economy series, a year's summary and the costs per
// month each read the whole log once. Opening the Fuel Economy window on that log reads it, sums
// the year and draws the window with its charts and the first rows of its table. Files are warm
// in the page cache. Run with QT_QPA_PLATFORM=offscreen.

#include "QuietPlatform.h"
#include "ServiceLogGenerator.h"
#include "records/ProgramState.h"
#include "records/RecordFiles.h"
#include "records/VehicleRecord.h"
#include "reports/FrmFuelEconomy.h"
#include "reports/core/ExpenseSummary.h"
#include "toolkit/FormRegistry.h"
#include "toolkit/Platform.h"
#include "trends/FuelEconomy.h"
#include "trends/PeriodCosts.h"
#include "trends/ServiceLogScan.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace vantrel;

constexpr int Entries = 1'000'000;
const QString Vehicle = QStringLiteral("BENCH");

// The working folder with the vehicle and its log, written a thousand entries at a time.
void makeLog() {
    static QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path()))
        std::abort();
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    if (files::length(Vehicle + QStringLiteral(".DAT")) == qint64(Entries) * ServiceRecordLength)
        return;
    VehicleRecord vehicle;
    vehicle.Odometer = QStringLiteral("12,000");
    QFile file(Vehicle);
    if (!file.open(QIODevice::WriteOnly) || file.write(encodeVehicle(vehicle)) < 0)
        std::abort();
    bench::writeServiceLog(Vehicle + QStringLiteral(".DAT"), Entries);
}

void BM_LifetimeSummary(benchmark::State& state) {
    makeLog();
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeExpenseSummary(Vehicle).TotalCost);
}

void BM_EconomySeries(benchmark::State& state) {
    makeLog();
    for (auto _ : state) {
        EconomyCollector economy;
        if (!scanServiceLog(
                 Vehicle, [&](const char* entries, qint64 count) { economy.add(entries, count); },
                 [&](qint64 entries) { economy.reserve(entries); })
                 .ok())
            state.SkipWithError("cannot read the log");
        const EconomySeries series = std::move(economy).finish();
        benchmark::DoNotOptimize(series.averageEconomy_mpg);
        state.counters["fills"] = double(series.fills.size());
    }
}

void BM_YearSummary(benchmark::State& state) {
    makeLog();
    const DateRange year{QDate(1998, 1, 1), QDate(1998, 12, 31)};
    for (auto _ : state) {
        const ExpenseSummary summary = ComputeExpenseSummary(Vehicle, year);
        benchmark::DoNotOptimize(summary.TotalCost);
        state.counters["entries"] = double(summary.EntryCount);
    }
}

void BM_CostsPerMonth(benchmark::State& state) {
    makeLog();
    for (auto _ : state) {
        CostCollector costs;
        if (!scanServiceLog(Vehicle, [&](const char* entries, qint64 count) {
                 costs.add(entries, count);
             }).ok())
            state.SkipWithError("cannot read the log");
        benchmark::DoNotOptimize(costs.finish().years.size());
    }
}

void BM_OpenFuelEconomyWindow(benchmark::State& state) {
    makeLog();
    for (auto _ : state) {
        gVehicleName = Vehicle;
        frmFuelEconomy().Load();
        frmFuelEconomy().Show();
        benchmark::DoNotOptimize(frmFuelEconomy().window()->grab().size());
        state.PauseTiming();
        frmFuelEconomy().Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_LifetimeSummary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EconomySeries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YearSummary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CostsPerMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenFuelEconomyWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::QuietPlatform platform;
    setPlatform(&platform);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    destroyAllForms();
    setPlatform(nullptr);
    return 0;
}
