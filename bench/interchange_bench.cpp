// Export and import of a log of a million entries (102 MB) against `cp`, measured side by side in
// interleaved rounds so that a busy machine slows each alike: the CSV export of the log against
// `cp` of the log, and the import of that CSV file into an empty log (read, checked, written to a
// scratch file, flushed to disk and renamed) against `cp` of the CSV file, with and without
// flushing the copy. The JSON export, which holds every entry as an object, is timed in the same
// rounds. The peak memory of the import is measured in a fresh process. Files are warm in the
// page cache.

#include "BenchSupport.h"
#include "ServiceLogGenerator.h"
#include "interchange/LogExport.h"
#include "interchange/LogImport.h"
#include "records/RecordFiles.h"
#include "records/VehicleRecord.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

namespace {

using namespace vantrel;

constexpr int Entries = 1'000'000;
const QString Vehicle = QStringLiteral("CAR");
const QString Log = QStringLiteral("CAR.DAT");
const QString Csv = QStringLiteral("CAR.csv");
const QString Json = QStringLiteral("CAR.json");
const QString Imported = QStringLiteral("NEW.DAT");

void exportTo(const QString& name, ExportFormat format) {
    QFile out(name);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        !exportServiceLog(Vehicle, format, out).ok())
        std::abort();
}

// The working folder with the log and its CSV export, made on first use.
QString prepareFolder() {
    static QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path()))
        std::abort();
    if (files::length(Log) != qint64(Entries) * ServiceRecordLength)
        bench::writeServiceLog(Log, Entries);
    if (!files::exists(Vehicle) && !files::replaceFile(Vehicle, encodeVehicle({})).ok())
        std::abort();
    if (files::length(Csv) <= 0)
        exportTo(Csv, ExportFormat::Csv);
    return folder.path();
}

// Imports the CSV export into the empty log of another vehicle: planned, then written.
void importCsv() {
    QFile::remove(Imported);
    const ImportPlan plan = planImportFile(QStringLiteral("NEW"), Csv);
    if (!plan.ok() || plan.toAdd() != Entries || !applyImport(plan).ok())
        std::abort();
}

std::function<void()> cp(const QString& source, bool flush) {
    const QByteArray command = (QStringLiteral("cp -f ") + source + QStringLiteral(" COPY") +
                                (flush ? QStringLiteral(" && sync COPY") : QString()))
                                   .toLocal8Bit();
    return [command] {
        if (std::system(command.constData()) != 0)
            std::abort();
    };
}

void BM_ExportAndImportAgainstCp(benchmark::State& state) {
    prepareFolder();
    const std::vector<std::function<void()>> work = {
        cp(Log, false), [] { exportTo(Csv, ExportFormat::Csv); },   cp(Csv, false), cp(Csv, true),
        importCsv,      [] { exportTo(Json, ExportFormat::Json); },
    };
    std::vector<double> medians;
    for (auto _ : state) {
        medians = bench::interleavedMedians(work, int(state.range(0)));
        state.SetIterationTime(medians[4] / 1000);
    }
    if (files::length(Imported) != files::length(Log))
        state.SkipWithError("the imported log differs in length");
    state.counters["cp_log_ms"] = medians[0];
    state.counters["export_csv_ms"] = medians[1];
    state.counters["cp_csv_ms"] = medians[2];
    state.counters["cp_csv_sync_ms"] = medians[3];
    state.counters["import_ms"] = medians[4];
    state.counters["export_json_ms"] = medians[5];
    state.counters["export_vs_cp"] = medians[1] / medians[0];
    state.counters["import_vs_cp"] = medians[4] / medians[2];
    state.counters["import_vs_cp_sync"] = medians[4] / medians[3];
    for (const QString& name : {Json, Imported, QStringLiteral("COPY")})
        QFile::remove(name);
}
BENCHMARK(BM_ExportAndImportAgainstCp)
    ->ArgName("rounds")
    ->Arg(7)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ImportMemory(benchmark::State& state) {
    const QString folder = prepareFolder();
    std::vector<double> growth;
    for (auto _ : state) {
        for (int run = 0; run < 3; ++run)
            growth.push_back(bench::peakGrowthInFreshProcessKiB(QStringLiteral("import"), folder));
    }
    state.counters["import_peak_growth_MB"] = bench::median(growth) / 1024;
}
BENCHMARK(BM_ImportMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], bench::FreshProcessFlag) == 0) {
        if (!QDir::setCurrent(QString::fromLocal8Bit(argv[3])))
            std::abort();
        const int status = bench::printPeakGrowth(importCsv);
        QFile::remove(Imported);
        return status;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
