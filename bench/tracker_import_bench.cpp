// The import of a million rows from Fuelio's backup and from Spritmonitor's fuelings against the
// same rows in Vantrel's own CSV, each planned (read, checked and converted, nothing written):
// - BM_TrackerImportPlan: the time of each, in interleaved rounds, and each tracker's against
//   Vantrel's CSV;
// - BM_TrackerImportMemory: what each grew the peak resident memory of a fresh process by, the
//   median of three processes each.
// The rows are in date order, one a day by turns, in kilometres and litres for the trackers and
// the same figures for Vantrel's CSV (the conversion costs the trackers' files a multiplication).

#include "BenchSupport.h"
#include "interchange/LogImport.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using namespace vantrel;

constexpr int Rows = 1'000'000;
const char* const Files[] = {"vantrel.csv", "fuelio.csv", "spritmonitor.csv"};

// Writes the three files of the same rows.
void writeFiles(const QDir& folder) {
    QFile vantrel(folder.filePath(QLatin1String(Files[0])));
    QFile fuelio(folder.filePath(QLatin1String(Files[1])));
    QFile sprit(folder.filePath(QLatin1String(Files[2])));
    if (!vantrel.open(QIODevice::WriteOnly) || !fuelio.open(QIODevice::WriteOnly) ||
        !sprit.open(QIODevice::WriteOnly))
        std::abort();
    vantrel.write("Date,Dealer,Brand,Gallons,PricePerGallon,Quarts,PricePerQuart,OilFilter,"
                  "FuelFilter,AirFilter,Lube,Fluid,Coolant,Warranty,NonWarranty,Odometer,Other\n");
    fuelio.write("\"## Vehicle\"\n\"Name\",\"DistUnit\",\"FuelUnit\",\"ImportCSVDateFormat\"\n"
                 "\"Car\",\"0\",\"0\",\"yyyy-MM-dd\"\n\"## Log\"\n\"Data\",\"Odo (km)\","
                 "\"Fuel (litres)\",\"Full\",\"Price (optional)\",\"City (optional)\","
                 "\"Notes (optional)\",\"Missed\",\"VolumePrice\"\n");
    sprit.write("Date;Odometer;Trip;Quantity;Total price;Currency;Type;Tires;Roads;Driving style;"
                "Fuel;Note;Consumption;BC-Consumption;BC-Quantity;BC-Speed;Company;Country;Area;"
                "Location\n");
    const QDate first(1970, 1, 1);
    for (int i = 0; i < Rows; ++i) {
        const QDate day = first.addDays(i / 28);
        const QByteArray odometer = QByteArray::number(10000 + qint64(i) * 450);
        const QByteArray litres = QByteArray::number(30 + i % 20) + ".5";
        const QByteArray total = QByteArray::number(50 + i % 40) + ".25";
        vantrel.write(day.toString(QStringLiteral("MM/dd/yy")).toLatin1() + ",Aral,," + litres +
                      "," + total + ",0,0,0,0,0,0,0,0,0,0," + odometer + ",0\n");
        fuelio.write("\"" + day.toString(Qt::ISODate).toLatin1() + "\",\"" + odometer + "\",\"" +
                     litres + "\",\"1\",\"" + total + "\",\"Aral\",\"\",\"0\",\"1.659\"\n");
        sprit.write(day.toString(QStringLiteral("dd.MM.yyyy")).toLatin1() + ";" + odometer +
                    ";450;" + QByteArray(litres).replace('.', ',') + ";" +
                    QByteArray(total).replace('.', ',') + ";EUR;1;2;6;2;7;;;;;;Aral;DE;;Berlin\n");
    }
}

QString folder() {
    return bench::folderMadeOnce(QStringLiteral("trackers"), [](const QDir& folder) {
        bench::writeVehicleFiles(folder, 1);
        writeFiles(folder);
    });
}

void plan(const char* file) {
    const ImportPlan planned = planImportFile(bench::Vehicle, QLatin1String(file));
    if (!planned.ok() || planned.toAdd() != Rows)
        std::abort();
}

void BM_TrackerImportPlan(benchmark::State& state) {
    bench::enter(folder());
    std::vector<std::function<void()>> work;
    for (const char* file : Files)
        work.push_back([file] { plan(file); });
    const std::vector<double> ms = bench::mediansOfRounds(state, work, 0);
    state.counters["vantrel_ms"] = ms[0];
    state.counters["fuelio_ms"] = ms[1];
    state.counters["spritmonitor_ms"] = ms[2];
    state.counters["fuelio_vs_vantrel"] = ms[1] / ms[0];
    state.counters["spritmonitor_vs_vantrel"] = ms[2] / ms[0];
}
BENCHMARK(BM_TrackerImportPlan)
    ->ArgName("rounds")
    ->Arg(5)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_TrackerImportMemory(benchmark::State& state) {
    const QString where = folder();
    std::vector<double> growth[3];
    for (auto _ : state) {
        for (int run = 0; run < 3; ++run) {
            for (int i = 0; i < 3; ++i)
                growth[i].push_back(
                    bench::peakGrowthInFreshProcessKiB(QLatin1String(Files[i]), where));
        }
    }
    state.counters["vantrel_growth_MB"] = bench::median(growth[0]) / 1024;
    state.counters["fuelio_growth_MB"] = bench::median(growth[1]) / 1024;
    state.counters["spritmonitor_growth_MB"] = bench::median(growth[2]) / 1024;
    state.counters["fuelio_vs_vantrel"] = bench::median(growth[1]) / bench::median(growth[0]);
    state.counters["spritmonitor_vs_vantrel"] = bench::median(growth[2]) / bench::median(growth[0]);
}
BENCHMARK(BM_TrackerImportMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv, [](const char* what) {
        return bench::printPeakGrowth([what] { plan(what); });
    });
}
