#pragma once

// What the benchmarks share: logs and folders shaped as the program makes them, rounds of
// several measurements taken in turn so that a busy machine slows each alike, and memory
// measured in a fresh process.

#include "records/ServiceRecord.h"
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
#include <fcntl.h>
#include <functional>
#include <unistd.h>
#include <vector>

namespace vantrel::bench {

// The entry `i` of a log: varied, realistic figures.
inline ServiceRecord sampleEntry(int i) {
    ServiceRecord entry;
    entry.Date = QStringLiteral("%1/%2/98")
                     .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                     .arg(1 + i % 28, 2, 10, QLatin1Char('0'));
    entry.Dealer = QStringLiteral("CORNER GARAGE");
    entry.Brand = QStringLiteral("SHELL");
    entry.Gallons = float(8 + i % 9) + 0.5f;
    entry.PricePerGallon = 1.09f + float(i % 7) * 0.1f;
    entry.Quarts = qint16(i % 3);
    entry.PricePerQuart = 2.49f;
    entry.OilFilter = i % 10 == 0 ? 4.95f : 0.0f;
    entry.Other = float(i % 5);
    entry.Odometer = 12000.0f + float(i);
    return entry;
}

// Writes a service log of `entries` entries one 102-byte write at a time at the end of the
// file, as Save adds them (without Save's flush to disk after each, which would take hours).
inline void appendServiceLog(const QString& path, int entries) {
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        std::abort();
    for (int i = 0; i < entries; ++i) {
        const QByteArray record = encodeService(sampleEntry(i));
        if (::write(fd, record.constData(), record.size()) != record.size())
            std::abort();
    }
    ::close(fd);
}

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
