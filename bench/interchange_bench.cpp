// Export and import of a log of a million entries (102 MB) against `cp`: the CSV export of the
// log is set against `cp` of the log, and the import of that CSV file into an empty log (read,
// checked, written to a scratch file, flushed to disk and renamed) against `cp` of the CSV file,
// with and without flushing the copy. JSON, which holds every entry as an object, is measured
// too. Files are warm in the page cache.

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

#include <sys/resource.h>

#include <cstdlib>

namespace {

using namespace vantrel;

constexpr int Entries = 1'000'000;
const QString Vehicle = QStringLiteral("CAR");
const QString Log = QStringLiteral("CAR.DAT");
const QString Csv = QStringLiteral("CAR.csv");

// The working folder with the log, made on first use.
void prepareFolder() {
    static QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path()))
        std::abort();
    if (files::length(Log) != qint64(Entries) * ServiceRecordLength)
        bench::writeServiceLog(Log, Entries);
    if (!files::exists(Vehicle) && !files::replaceFile(Vehicle, encodeVehicle({})).ok())
        std::abort();
}

FileStatus exportTo(const QString& name, ExportFormat format) {
    QFile out(name);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {out.errorString()};
    return exportServiceLog(Vehicle, format, out);
}

double maxResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void BM_ExportCsv(benchmark::State& state) {
    prepareFolder();
    for (auto _ : state) {
        if (const FileStatus status = exportTo(Csv, ExportFormat::Csv); !status.ok())
            state.SkipWithError(status.error.toLocal8Bit().constData());
    }
    state.counters["MB"] = double(files::length(Csv)) / 1e6;
    state.counters["maxRSS_MB"] = maxResidentMegabytes();
}
BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_ExportJson(benchmark::State& state) {
    prepareFolder();
    for (auto _ : state) {
        if (const FileStatus status = exportTo(QStringLiteral("CAR.json"), ExportFormat::Json);
            !status.ok())
            state.SkipWithError(status.error.toLocal8Bit().constData());
    }
    state.counters["MB"] = double(files::length(QStringLiteral("CAR.json"))) / 1e6;
    QFile::remove(QStringLiteral("CAR.json"));
}
BENCHMARK(BM_ExportJson)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Imports the exported CSV into the empty log of another vehicle: the plan alone (reading and
// checking every row), or the plan and its writing.
void BM_ImportCsv(benchmark::State& state) {
    prepareFolder();
    if (files::length(Csv) <= 0 && !exportTo(Csv, ExportFormat::Csv).ok())
        std::abort();
    const bool write = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(QStringLiteral("NEW.DAT"));
        state.ResumeTiming();
        const ImportPlan plan = planImportFile(QStringLiteral("NEW"), Csv);
        if (!plan.ok() || plan.toAdd() != Entries)
            state.SkipWithError("the plan is not a million entries");
        if (write) {
            if (const FileStatus status = applyImport(plan); !status.ok())
                state.SkipWithError(status.error.toLocal8Bit().constData());
        }
    }
    if (write && files::length(QStringLiteral("NEW.DAT")) != files::length(Log))
        state.SkipWithError("the imported log differs in length");
    QFile::remove(QStringLiteral("NEW.DAT"));
    state.counters["maxRSS_MB"] = maxResidentMegabytes();
}
BENCHMARK(BM_ImportCsv)
    ->ArgName("write")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

// `cp` of the log (what the export is set against) or of the CSV file (the import), with and
// without flushing the copy to disk.
void BM_Cp(benchmark::State& state) {
    prepareFolder();
    if (files::length(Csv) <= 0 && !exportTo(Csv, ExportFormat::Csv).ok())
        std::abort();
    const QString source = state.range(0) == 0 ? Log : Csv;
    const bool flush = state.range(1) != 0;
    const QByteArray command = (QStringLiteral("cp -f ") + source + QStringLiteral(" COPY") +
                                (flush ? QStringLiteral(" && sync COPY") : QString()))
                                   .toLocal8Bit();
    for (auto _ : state) {
        if (std::system(command.constData()) != 0)
            state.SkipWithError("cp failed");
    }
    QFile::remove(QStringLiteral("COPY"));
}
BENCHMARK(BM_Cp)
    ->ArgNames({"csv", "sync"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
