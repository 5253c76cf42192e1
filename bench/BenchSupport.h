#pragma once

// What the benchmarks share: vehicle folders shaped as the program makes them, rounds of
// several measurements taken in turn so that a busy machine slows each alike, memory measured
// in a fresh process, and the executables' main.

#include "ServiceLogGenerator.h"
#include "records/VehicleRecord.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace vantrel::bench {

// The vehicle of the benchmarks' folders, and its service log.
inline const QString Vehicle = QStringLiteral("BENCH");
inline const QString VehicleLog = QStringLiteral("BENCH.DAT");

// Writes `count` vehicle files into `folder`: BENCH and then FLEET00001, FLEET00002, ...
inline void writeVehicleFiles(const QDir& folder, int count) {
    VehicleRecord vehicle;
    vehicle.Make = QStringLiteral("FORD");
    vehicle.Odometer = QStringLiteral("12,000");
    const QByteArray record = encodeVehicle(vehicle);
    for (int i = 0; i < count; ++i) {
        QFile file(folder.filePath(
            i == 0 ? Vehicle : QStringLiteral("FLEET%1").arg(i, 5, 10, QLatin1Char('0'))));
        if (!file.open(QIODevice::WriteOnly) || file.write(record) != record.size())
            std::abort();
    }
}

// The folder `name` in the benchmark's one temporary folder; `fill` fills it the first time it
// is asked for.
inline QString folderMadeOnce(const QString& name, const std::function<void(const QDir&)>& fill) {
    static QTemporaryDir root;
    QDir folder(root.path());
    if (!folder.exists(name)) {
        if (!folder.mkdir(name) || !folder.cd(name))
            std::abort();
        fill(folder);
    }
    return QDir(root.path()).filePath(name);
}

// A folder of `vehicleFiles` vehicle files, the first of them the vehicle BENCH.
inline QString folderOfVehicles(int vehicleFiles) {
    return folderMadeOnce(QStringLiteral("%1-files").arg(vehicleFiles),
                          [&](const QDir& folder) { writeVehicleFiles(folder, vehicleFiles); });
}

// A folder holding the vehicle BENCH with a log of `entries` entries, built by appends, among
// `vehicleFiles` vehicle files in all.
inline QString folderWith(int entries, int vehicleFiles) {
    return folderMadeOnce(QStringLiteral("%1-entries-%2-files").arg(entries).arg(vehicleFiles),
                          [&](const QDir& folder) {
                              writeVehicleFiles(folder, vehicleFiles);
                              appendServiceLog(folder.filePath(VehicleLog), entries);
                          });
}

// Makes `folder` the working folder.
inline void enter(const QString& folder) {
    if (!QDir::setCurrent(folder))
        std::abort();
}

inline double millisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Runs each piece of work once per round, in turn, for `rounds` rounds, with `afterEach` (when
// given) unmeasured after each, and gives the median time of each in milliseconds.
inline std::vector<double> interleavedMedians(const std::vector<std::function<void()>>& work,
                                              int rounds,
                                              const std::function<void()>& afterEach = {}) {
    std::vector<std::vector<double>> times(work.size());
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < work.size(); ++i) {
            times[i].push_back(millisecondsOf(work[i]));
            if (afterEach)
                afterEach();
        }
    }
    std::vector<double> medians;
    for (const std::vector<double>& each : times)
        medians.push_back(median(each));
    return medians;
}

// A benchmark's one iteration: the pieces of work in interleaved rounds, as many as its argument,
// and its time the median of the piece `timed`. Gives the medians in milliseconds.
inline std::vector<double> mediansOfRounds(benchmark::State& state,
                                           const std::vector<std::function<void()>>& work,
                                           std::size_t timed,
                                           const std::function<void()>& afterEach = {}) {
    std::vector<double> medians;
    for (auto _ : state) {
        medians = interleavedMedians(work, int(state.range(0)), afterEach);
        state.SetIterationTime(medians[timed] / 1000);
    }
    return medians;
}

// The peak resident memory of this process image, VmHWM: unlike getrusage's ru_maxrss it starts
// afresh at exec, instead of holding the peak of the process that forked it.
inline long peakResidentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        std::abort();
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    std::abort();
}

// The flag that makes a benchmark executable run one measurement in a fresh process.
inline constexpr const char* FreshProcessFlag = "--fresh-process";

// Runs this executable again as `<exe> --fresh-process <what> <argument>` and reads the one
// number the child prints: what its measurement grew the peak resident memory by, in KiB.
inline double peakGrowthInFreshProcessKiB(const QString& what, const QString& argument) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(FreshProcessFlag), what, argument});
    if (!child.waitForFinished(600'000) || child.exitCode() != 0)
        std::abort();
    bool ok = false;
    const double kib = child.readAllStandardOutput().trimmed().toDouble(&ok);
    if (!ok)
        std::abort();
    return kib;
}

// In the child: measures `work` and prints the growth of the peak resident memory in KiB.
inline int printPeakGrowth(const std::function<void()>& work) {
    const long before = peakResidentKiB();
    work();
    std::printf("%ld\n", peakResidentKiB() - before);
    return 0;
}

// One side of a comparison of memory: the counter that gets its figure and the folder measured.
struct MemorySide {
    const char* counter;
    QString folder;
};

// What the measurement `what` grows the peak resident memory by in fresh processes, five on each
// side in turn: each side's median in KiB and the larger's excess (difference_KiB) as counters.
inline void comparePeakGrowth(benchmark::State& state, const QString& what,
                              const MemorySide& smaller, const MemorySide& larger) {
    std::vector<double> smallerGrowth, largerGrowth;
    for (auto _ : state) {
        for (int run = 0; run < 5; ++run) {
            smallerGrowth.push_back(peakGrowthInFreshProcessKiB(what, smaller.folder));
            largerGrowth.push_back(peakGrowthInFreshProcessKiB(what, larger.folder));
        }
    }
    state.counters[smaller.counter] = median(smallerGrowth);
    state.counters[larger.counter] = median(largerGrowth);
    state.counters["difference_KiB"] = median(largerGrowth) - median(smallerGrowth);
}

// A benchmark executable's main: run as `<exe> --fresh-process <what> <folder>` it makes that
// folder the working folder and returns what `inFreshProcess(what)` returns; otherwise it runs
// the benchmarks the command line asks for.
inline int runBenchmarks(int argc, char** argv,
                         const std::function<int(const char* what)>& inFreshProcess = {}) {
    if (inFreshProcess && argc == 4 && std::strcmp(argv[1], FreshProcessFlag) == 0) {
        enter(QString::fromLocal8Bit(argv[3]));
        return inFreshProcess(argv[2]);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace vantrel::bench
