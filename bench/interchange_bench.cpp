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
#include <map>
#include <string>
#include <unistd.h>
#include <utility>

namespace {

using namespace vantrel;

constexpr int Entries = 1'000'000;
const QString Vehicle = QStringLiteral("CAR");
const QString Log = QStringLiteral("CAR.DAT");
const QString Csv = QStringLiteral("CAR.csv");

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

// Imports the CSV export into the empty log of another vehicle, NEW: planned, then written.
void importCsv(const QString& vehicle = QStringLiteral("NEW")) {
    const ImportPlan plan = planImportFile(vehicle, Csv);
    if (!plan.ok() || plan.toAdd() != Entries || !applyImport(plan).ok())
        std::abort();
}

// Each round exports to new files, imports into a new vehicle and copies to new files, so that
// nothing replaces a file of the round before; they are removed at the end.
int gRound = 0;

QString roundName(const char* stem) {
    return QStringLiteral("%1%2").arg(QLatin1String(stem)).arg(gRound);
}

std::function<void()> cp(const QString& source, bool flush) {
    return [source, flush] {
        const QByteArray command =
            (QStringLiteral("cp ") + source + QLatin1Char(' ') +
             roundName(flush ? "SYNCED" : "COPY") +
             (flush ? QStringLiteral(" && sync ") + roundName("SYNCED") : QString()))
                .toLocal8Bit();
        if (std::system(command.constData()) != 0)
            std::abort();
    };
}

void removeRoundFiles() {
    for (const QString& name :
         QDir().entryList({QStringLiteral("NEW*"), QStringLiteral("COPY*"),
                           QStringLiteral("SYNCED*"), QStringLiteral("EXPORT*")}))
        QFile::remove(name);
}

void BM_ExportAndImportAgainstCp(benchmark::State& state) {
    prepareFolder();
    // Each measurement starts with the disk idle: what the one before left to write back is
    // flushed first, unmeasured.
    const std::vector<std::pair<const char*, std::function<void()>>> measured = {
        {"cp_log_ms", cp(Log, false)},
        {"export_csv_ms",
         [] { exportTo(roundName("EXPORT") + QStringLiteral(".csv"), ExportFormat::Csv); }},
        {"cp_csv_ms", cp(Csv, false)},
        {"cp_csv_sync_ms", cp(Csv, true)},
        {"import_ms", [] { importCsv(roundName("NEW")); }},
        {"export_json_ms",
         [] { exportTo(roundName("EXPORT") + QStringLiteral(".json"), ExportFormat::Json); }},
    };
    std::vector<std::function<void()>> work = {[] { ++gRound; }};
    for (const auto& [name, each] : measured) {
        work.push_back([] { ::sync(); });
        work.push_back(each);
    }
    std::map<std::string, double> ms;
    for (auto _ : state) {
        const std::vector<double> medians = bench::interleavedMedians(work, int(state.range(0)));
        for (std::size_t i = 0; i < measured.size(); ++i)
            ms[measured[i].first] = medians[2 + 2 * i];
        state.SetIterationTime(ms["import_ms"] / 1000);
    }
    if (files::length(roundName("NEW") + QStringLiteral(".DAT")) != files::length(Log))
        state.SkipWithError("the imported log differs in length");
    removeRoundFiles();
    for (const auto& [name, value] : ms)
        state.counters[name] = value;
    state.counters["export_vs_cp"] = ms["export_csv_ms"] / ms["cp_log_ms"];
    state.counters["import_vs_cp"] = ms["import_ms"] / ms["cp_csv_ms"];
    state.counters["import_vs_cp_sync"] = ms["import_ms"] / ms["cp_csv_sync_ms"];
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
    return bench::runBenchmarks(argc, argv, [](const char*) {
        const int status = bench::printPeakGrowth([] { importCsv(); });
        QFile::remove(QStringLiteral("NEW.DAT"));
        return status;
    });
}
