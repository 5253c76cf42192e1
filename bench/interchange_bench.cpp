// Export and import of a log of a million entries (102 MB) against `cp`, measured side by side in
// interleaved rounds so that a busy machine slows each alike: the CSV export of the log against
// `cp` of the log, and the import of that CSV file into an empty log (read, checked, written to a
// scratch file, flushed to disk and renamed) against `cp` of the CSV file, with and without
// flushing the copy. The JSON export, which holds every entry as an object, is timed in the same
// rounds. Files are warm in the page cache.
// - BM_ImportMemory: the peak resident memory (VmHWM) of a fresh process that imports the
//   million rows, and what the import grew it by; the median of three processes.
// - BM_ImportIntoALongLog: the import of a thousand new rows into a log of a million entries
//   against the same import into an empty log, in interleaved rounds (the import writes the whole
//   log anew); BM_ImportIntoALongLogMemory: the growth of the peak resident memory of each in
//   fresh processes, five on each side.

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

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <unistd.h>
#include <utility>

namespace {

using namespace vantrel;

constexpr int Entries = 1'000'000;
constexpr int FewEntries = 1'000;
const QString Vehicle = QStringLiteral("CAR");
const QString Log = QStringLiteral("CAR.DAT");
const QString Csv = QStringLiteral("CAR.csv");
// The thousand rows, none equal to an entry of CAR's log, and the vehicle they are imported into.
const QString Few = QStringLiteral("FEW");
const QString FewCsv = QStringLiteral("FEW.csv");
const QString Target = QStringLiteral("TARGET");
const QString TargetLog = QStringLiteral("TARGET.DAT");

void exportTo(const QString& name, ExportFormat format, const QString& vehicle = Vehicle) {
    QFile out(name);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        !exportServiceLog(vehicle, format, out).ok())
        std::abort();
}

void writeVehicle(const QString& name) {
    if (!files::exists(name) && !files::replaceFile(name, encodeVehicle({})).ok())
        std::abort();
}

// The CSV export of a thousand entries that follow the million of the long log, their odometers
// beyond its own, so that none is skipped as a duplicate.
void writeFewCsv() {
    QByteArray log;
    for (int i = 0; i < FewEntries; ++i)
        log += encodeService(bench::sampleEntry(Entries + i));
    if (!files::replaceFile(Few + QStringLiteral(".DAT"), log).ok())
        std::abort();
    writeVehicle(Few);
    exportTo(FewCsv, ExportFormat::Csv, Few);
}

// A folder holding the thousand rows and the vehicle TARGET with a log of `entries` entries.
QString targetFolder(int entries) {
    return bench::folderMadeOnce(QStringLiteral("target-%1").arg(entries), [&](const QDir& folder) {
        bench::enter(folder.path());
        writeFewCsv();
        writeVehicle(Target);
        if (entries > 0)
            bench::writeServiceLog(TargetLog, entries);
    });
}

// Imports the thousand rows into TARGET.
void importFew() {
    const ImportPlan plan = planImportFile(Target, FewCsv);
    if (!plan.ok() || plan.toAdd() != FewEntries || !applyImport(plan).ok())
        std::abort();
}

// TARGET's log as it was before an import: `entries` entries, or none.
void restoreTarget(int entries) {
    if (entries == 0 ? !QFile::remove(TargetLog) && QFile::exists(TargetLog)
                     : !QFile::resize(TargetLog, qint64(entries) * ServiceRecordLength))
        std::abort();
}

// The working folder with the log and its CSV export, made on first use.
QString prepareFolder() {
    static QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path()))
        std::abort();
    if (files::length(Log) != qint64(Entries) * ServiceRecordLength)
        bench::writeServiceLog(Log, Entries);
    writeVehicle(Vehicle);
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
    std::vector<double> peak, growth;
    for (auto _ : state) {
        for (int run = 0; run < 3; ++run) {
            peak.push_back(
                bench::peakGrowthInFreshProcessKiB(QStringLiteral("import-peak"), folder));
            growth.push_back(bench::peakGrowthInFreshProcessKiB(QStringLiteral("import"), folder));
        }
    }
    state.counters["import_peak_MB"] = bench::median(peak) / 1024;
    state.counters["import_peak_growth_MB"] = bench::median(growth) / 1024;
}
BENCHMARK(BM_ImportMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ImportIntoALongLog(benchmark::State& state) {
    const QString longFolder = targetFolder(Entries);
    const QString emptyFolder = targetFolder(0);
    // Each import starts with the disk idle and the log as it was.
    const auto importInto = [](const QString& folder, int entries) {
        return std::vector<std::function<void()>>{[folder, entries] {
                                                      bench::enter(folder);
                                                      restoreTarget(entries);
                                                      ::sync();
                                                  },
                                                  importFew};
    };
    std::vector<std::function<void()>> work = importInto(longFolder, Entries);
    for (auto& each : importInto(emptyFolder, 0))
        work.push_back(std::move(each));
    const std::vector<double> medians = bench::mediansOfRounds(state, work, 1);
    state.counters["into_1M_entries_ms"] = medians[1];
    state.counters["into_empty_log_ms"] = medians[3];
    state.counters["1M_vs_empty"] = medians[1] / medians[3];
}
BENCHMARK(BM_ImportIntoALongLog)
    ->ArgName("rounds")
    ->Arg(7)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ImportIntoALongLogMemory(benchmark::State& state) {
    bench::comparePeakGrowth(state, QStringLiteral("import-few"),
                             {"growth_into_empty_log_KiB", targetFolder(0)},
                             {"growth_into_1M_entries_KiB", targetFolder(Entries)});
}
BENCHMARK(BM_ImportIntoALongLogMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv, [](const char* what) {
        if (std::strcmp(what, "import-few") == 0) {
            const int entries = int(files::length(TargetLog) / ServiceRecordLength);
            const int status = bench::printPeakGrowth(importFew);
            restoreTarget(entries);
            return status;
        }
        if (std::strcmp(what, "import-peak") == 0) {
            importCsv();
            std::printf("%ld\n", bench::peakResidentKiB());
        } else {
            bench::printPeakGrowth([] { importCsv(); });
        }
        QFile::remove(QStringLiteral("NEW.DAT"));
        return 0;
    });
}
