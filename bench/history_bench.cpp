// The service history window on a log of a million entries (102 MB) built by 102-byte appends.
// Files are warm in the page cache. Run with QT_QPA_PLATFORM=offscreen.
//
// - BM_OpenHistoryWindow: opening the window until its first rows are drawn (open_ms: the log
//   read once for its years and odometer readings, the extras read, the table drawn), then a
//   click on the date heading until the rows are drawn again in calendar order (sort_by_date_ms),
//   in interleaved rounds; each figure is the median.
// - BM_HistoryMemoryOpen, BM_HistoryMemorySortedByDate: what opening the window, and opening it
//   and sorting it by date, grow the peak resident memory by in a fresh process, for a log of ten
//   entries and one of a million (difference_KiB: what the million entries cost).

#include "BenchSupport.h"
#include "QuietPlatform.h"
#include "history/HistoryLog.h"
#include "records/ProgramState.h"
#include "service/FrmHistory.h"
#include "toolkit/FormRegistry.h"
#include "toolkit/Platform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QSettings>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

namespace {

using namespace vantrel;

constexpr int Entries = 1'000'000;

QTableView* historyTable() {
    return frmHistory().control<QTableView>("tblHistory");
}

// Opens the window on the working folder's vehicle and draws its first rows.
void openWindow() {
    gVehicleName = bench::Vehicle;
    frmHistory().Load();
    frmHistory().Show();
    benchmark::DoNotOptimize(historyTable()->viewport()->grab().size());
}

// Sorts the open window by date, as a click on the heading does, and draws the rows.
void sortByDate() {
    historyTable()->sortByColumn(ColDate, Qt::AscendingOrder);
    benchmark::DoNotOptimize(historyTable()->viewport()->grab().size());
}

void closeWindow() {
    frmHistory().Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_OpenHistoryWindow(benchmark::State& state) {
    const QString folder = bench::folderWith(Entries, 1);
    bench::enter(folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    openWindow();
    closeWindow();
    std::vector<double> opening, sorting;
    for (auto _ : state) {
        for (int round = 0; round < int(state.range(0)); ++round) {
            opening.push_back(bench::millisecondsOf(openWindow));
            sorting.push_back(bench::millisecondsOf(sortByDate));
            closeWindow();
        }
        state.SetIterationTime(bench::median(opening) / 1000);
    }
    state.counters["open_ms"] = bench::median(opening);
    state.counters["sort_by_date_ms"] = bench::median(sorting);
}
BENCHMARK(BM_OpenHistoryWindow)
    ->ArgName("rounds")
    ->Arg(11)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_HistoryMemoryOpen(benchmark::State& state) {
    bench::comparePeakGrowth(state, QStringLiteral("open"),
                             {"open_10_entries_KiB", bench::folderWith(10, 1)},
                             {"open_1M_entries_KiB", bench::folderWith(Entries, 1)});
}
BENCHMARK(BM_HistoryMemoryOpen)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_HistoryMemorySortedByDate(benchmark::State& state) {
    bench::comparePeakGrowth(state, QStringLiteral("sort"),
                             {"sorted_10_entries_KiB", bench::folderWith(10, 1)},
                             {"sorted_1M_entries_KiB", bench::folderWith(Entries, 1)});
}
BENCHMARK(BM_HistoryMemorySortedByDate)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::QuietPlatform platform;
    setPlatform(&platform);
    const int status = bench::runBenchmarks(argc, argv, [](const char* what) {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QDir::currentPath());
        return bench::printPeakGrowth([what] {
            openWindow();
            if (std::strcmp(what, "sort") == 0)
                sortByDate();
        });
    });
    destroyAllForms();
    setPlatform(nullptr);
    return status;
}
