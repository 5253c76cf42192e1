// The service window over a log of a million entries (102 MB) against one of ten: opening it to
// browse and paging to the last entry reads two records whatever the size, and deleting an entry
// near the start copies the file once, in large chunks, and flushes it. The copy is set against
// `cp` of the same file, with and without flushing the copy to disk. Files are warm in the page
// cache. maxRSS_MB is the whole benchmark process's peak; BM_BrowseMemory gives the growth of
// the peak resident memory of a fresh process that browses to the last entry, for 10 and
// 1,000,000 entries. BM_OpenInAFleetFolder opens the window on a 1,000-entry log with 10,000
// vehicle files in the folder against the vehicle's own file alone, in interleaved rounds, and
// prints the ratio of the medians (vs_one_file). Run with QT_QPA_PLATFORM=offscreen (set when
// missing).

#include "BenchSupport.h"
#include "QuietPlatform.h"
#include "ServiceLogGenerator.h"
#include "records/ProgramState.h"
#include "records/RecordFiles.h"
#include "service/FrmBrowse.h"
#include "toolkit/FormRegistry.h"
#include "toolkit/Platform.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>

namespace {

using namespace vantrel;

// One working folder per log size, made on first use; the vehicle is named after its size.
QString vehicleWith(int entries) {
    static QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path()))
        std::abort();
    const QString name = QStringLiteral("CAR%1").arg(entries);
    const QString log = name + QStringLiteral(".DAT");
    if (files::length(log) != qint64(entries) * ServiceRecordLength)
        bench::writeServiceLog(log, entries);
    return name;
}

void click(const char* button) {
    frmBrowse().control<QPushButton>(button)->click();
}

void closeWindow() {
    frmBrowse().Unload();
    files::closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

double maxResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void BM_BrowseToLastEntry(benchmark::State& state) {
    gVehicleName = vehicleWith(int(state.range(0)));
    for (auto _ : state) {
        gNewMode = VbFalse;
        frmBrowse().Load();
        click("cmdLast");
        state.PauseTiming();
        if (!frmBrowse().caption().startsWith(QStringLiteral("Record %1 of").arg(state.range(0))))
            state.SkipWithError("the last entry is not shown");
        closeWindow();
        state.ResumeTiming();
    }
    state.counters["maxRSS_MB"] = maxResidentMegabytes();
}
BENCHMARK(BM_BrowseToLastEntry)->Arg(10)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

void BM_DeleteSecondEntry(benchmark::State& state) {
    gVehicleName = vehicleWith(int(state.range(0)));
    gNewMode = VbFalse;
    frmBrowse().Load();
    for (auto _ : state) {
        state.PauseTiming();
        click("cmdFirst");
        click("cmdNext");
        const qint64 before = files::length(gVehicleName + QStringLiteral(".DAT"));
        state.ResumeTiming();
        click("cmdDelete");
        state.PauseTiming();
        if (files::length(gVehicleName + QStringLiteral(".DAT")) != before - ServiceRecordLength)
            state.SkipWithError("the entry was not deleted");
        state.ResumeTiming();
    }
    closeWindow();
    // Put the deleted entries back for the next run.
    bench::writeServiceLog(gVehicleName + QStringLiteral(".DAT"), int(state.range(0)));
    state.counters["maxRSS_MB"] = maxResidentMegabytes();
}
BENCHMARK(BM_DeleteSecondEntry)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

void BM_CopyWithCp(benchmark::State& state) {
    const QString log = vehicleWith(int(state.range(0))) + QStringLiteral(".DAT");
    const bool flush = state.range(1) != 0;
    const QByteArray command = (QStringLiteral("cp -f ") + log + QStringLiteral(" COPY.DAT") +
                                (flush ? QStringLiteral(" && sync COPY.DAT") : QString()))
                                   .toLocal8Bit();
    for (auto _ : state) {
        if (std::system(command.constData()) != 0)
            state.SkipWithError("cp failed");
    }
    QFile::remove(QStringLiteral("COPY.DAT"));
}
BENCHMARK(BM_CopyWithCp)
    ->ArgNames({"entries", "sync"})
    ->Args({1'000'000, 0})
    ->Args({1'000'000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

// The service window opened to browse the vehicle BENCH, showing its first entry.
void openToBrowse() {
    gVehicleName = bench::Vehicle;
    gNewMode = VbFalse;
    frmBrowse().Load();
    QCoreApplication::processEvents();
    if (!frmBrowse().caption().startsWith(QStringLiteral("Record 1 of")))
        std::abort();
}

void BM_OpenInAFleetFolder(benchmark::State& state) {
    const auto openIn = [](const QString& folder) {
        return [folder] {
            bench::enter(folder);
            openToBrowse();
        };
    };
    const std::vector<std::function<void()>> opens = {openIn(bench::folderWith(1000, 1)),
                                                      openIn(bench::folderWith(1000, 10'000))};
    const std::vector<double> medians = bench::mediansOfRounds(state, opens, 1, closeWindow);
    state.counters["one_file_us"] = medians[0] * 1000;
    state.counters["fleet_us"] = medians[1] * 1000;
    state.counters["vs_one_file"] = medians[1] / medians[0];
}
BENCHMARK(BM_OpenInAFleetFolder)
    ->ArgName("rounds")
    ->Arg(201)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_BrowseMemory(benchmark::State& state) {
    bench::comparePeakGrowth(state, QStringLiteral("browse"),
                             {"growth_10_entries_KiB", bench::folderWith(10, 1)},
                             {"growth_1M_entries_KiB", bench::folderWith(1'000'000, 1)});
}
BENCHMARK(BM_BrowseMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::QuietPlatform platform;
    setPlatform(&platform);
    const int status = bench::runBenchmarks(argc, argv, [](const char*) {
        return bench::printPeakGrowth([] {
            openToBrowse();
            click("cmdLast");
        });
    });
    destroyAllForms();
    setPlatform(nullptr);
    return status;
}
