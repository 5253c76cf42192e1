// Start-up to the main window shown (laid out and painted), the splash's two seconds left out,
// with 10,000 vehicle files in the working folder against one. The two are measured in
// interleaved rounds and set side by side as the ratio of their medians (vs_one_file): within
// one process (BM_StartUpInAFleetFolder) and as a whole fresh process, from its start to the
// window shown (BM_WholeStartUpInAFleetFolder). Memory is the growth of the peak resident memory
// of a fresh process that starts up once in each folder, the median of five.
// Run with QT_QPA_PLATFORM=offscreen (set when missing).

#include "BenchSupport.h"
#include "QuietPlatform.h"
#include "records/RecordFiles.h"
#include "shell/FrmCar.h"
#include "shell/FrmOpener.h"
#include "toolkit/Fonts.h"
#include "toolkit/FormRegistry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

using namespace vantrel;

constexpr int FleetSize = 10'000;

// The splash loaded and its timer run out at once: the main window is loaded, shown, laid out
// and painted.
void startUp() {
    frmOpener().Load();
    QMetaObject::invokeMethod(frmOpener().control<QTimer>("Timer1"), "timeout");
    QCoreApplication::processEvents();
    if (!frmCar().isVisible())
        std::abort();
}

void closeDown() {
    files::closeAll();
    destroyAllForms();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_StartUpInAFleetFolder(benchmark::State& state) {
    const auto startUpIn = [](const QString& folder) {
        return [folder] {
            bench::enter(folder);
            startUp();
        };
    };
    const std::vector<std::function<void()>> starts = {
        startUpIn(bench::folderOfVehicles(1)), startUpIn(bench::folderOfVehicles(FleetSize))};
    const std::vector<double> medians = bench::mediansOfRounds(state, starts, 1, closeDown);
    state.counters["one_file_ms"] = medians[0];
    state.counters["fleet_ms"] = medians[1];
    state.counters["vs_one_file"] = medians[1] / medians[0];
}
BENCHMARK(BM_StartUpInAFleetFolder)
    ->ArgName("rounds")
    ->Arg(31)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A fresh process started in `folder` up to its main window shown, the splash's two seconds left
// out: from the start of the process to the line it writes once the window is shown.
double wholeStartUpMilliseconds(const QString& folder) {
    QProcess child;
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(bench::FreshProcessFlag), QStringLiteral("shown"), folder});
    if (!child.waitForReadyRead(60'000))
        std::abort();
    const double milliseconds = double(clock.nsecsElapsed()) / 1e6;
    if (!child.waitForFinished(60'000) || child.exitCode() != 0)
        std::abort();
    return milliseconds;
}

void BM_WholeStartUpInAFleetFolder(benchmark::State& state) {
    const QString one = bench::folderOfVehicles(1), fleet = bench::folderOfVehicles(FleetSize);
    std::vector<double> oneTimes, fleetTimes;
    for (auto _ : state) {
        for (int round = 0; round < state.range(0); ++round) {
            oneTimes.push_back(wholeStartUpMilliseconds(one));
            fleetTimes.push_back(wholeStartUpMilliseconds(fleet));
        }
        state.SetIterationTime(bench::median(fleetTimes) / 1000);
    }
    state.counters["one_file_ms"] = bench::median(oneTimes);
    state.counters["fleet_ms"] = bench::median(fleetTimes);
    state.counters["vs_one_file"] = bench::median(fleetTimes) / bench::median(oneTimes);
}
BENCHMARK(BM_WholeStartUpInAFleetFolder)
    ->ArgName("rounds")
    ->Arg(21)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_StartUpMemory(benchmark::State& state) {
    bench::comparePeakGrowth(state, QStringLiteral("start"),
                             {"growth_one_file_KiB", bench::folderOfVehicles(1)},
                             {"growth_fleet_KiB", bench::folderOfVehicles(FleetSize)});
}
BENCHMARK(BM_StartUpMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

// The program's own start-up in a fresh process, as main() makes it, up to the main window
// shown; then one line on the standard output.
int startAndSayShown() {
    startUp();
    std::fputs("shown\n", stdout);
    std::fflush(stdout);
    return 0;
}

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    installFontSubstitutes();
    bench::QuietPlatform platform;
    setPlatform(&platform);
    const int status = bench::runBenchmarks(argc, argv, [](const char* what) {
        return std::strcmp(what, "shown") == 0 ? startAndSayShown()
                                               : bench::printPeakGrowth(startUp);
    });
    destroyAllForms();
    setPlatform(nullptr);
    return status;
}
