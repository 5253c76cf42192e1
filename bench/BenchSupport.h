#pragma once

// What the benchmarks share: vehicle folders shaped as the program makes them, rounds of
// several measurements taken in turn so that a busy machine slows each alike, and memory
// measured in a fresh process.

#include "ServiceLogGenerator.h"
#include "records/VehicleRecord.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace vantrel::bench {

// Writes `count` vehicle files into `folder`: `name` and then FLEET00001, FLEET00002, ...
inline void writeVehicleFiles(const QDir& folder, const QString& name, int count) {
    VehicleRecord vehicle;
    vehicle.Make = QStringLiteral("FORD");
    vehicle.Odometer = QStringLiteral("12,000");
    const QByteArray record = encodeVehicle(vehicle);
    for (int i = 0; i < count; ++i) {
        QFile file(folder.filePath(
            i == 0 ? name : QStringLiteral("FLEET%1").arg(i, 5, 10, QLatin1Char('0'))));
        if (!file.open(QIODevice::WriteOnly) || file.write(record) != record.size())
            std::abort();
    }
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

// Runs each piece of work once per round, in turn, for `rounds` rounds, and gives the median
// time of each in milliseconds.
inline std::vector<double> interleavedMedians(const std::vector<std::function<void()>>& work,
                                              int rounds) {
    std::vector<std::vector<double>> times(work.size());
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < work.size(); ++i)
            times[i].push_back(millisecondsOf(work[i]));
    }
    std::vector<double> medians;
    for (const std::vector<double>& each : times)
        medians.push_back(median(each));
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

} // namespace vantrel::bench
