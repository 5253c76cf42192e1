// The expense summary over a service log of a million entries, against the floor set by the
// file system: reading the same file front to back into one buffer and throwing it away. Both
// run with the file warm in the page cache.

#include "records/ProgramState.h"
#include "records/ServiceRecord.h"
#include "records/VehicleRecord.h"
#include "reports/core/ExpenseSummary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <memory>

namespace {

using namespace vantrel;

constexpr int Entries = 1'000'000;
constexpr qint64 ReadSize = 1 << 20;
const QString Vehicle = QStringLiteral("BENCH");

// A folder holding a vehicle and its service log of Entries varied entries; made once.
class LogFolder {
  public:
    LogFolder() {
        if (!folder_.isValid() || !QDir::setCurrent(folder_.path()))
            std::abort();
        VehicleRecord vehicle;
        vehicle.Odometer = QStringLiteral("12,000");
        write(Vehicle, encodeVehicle(vehicle));

        QByteArray log;
        log.reserve(qsizetype(Entries) * ServiceRecordLength);
        ServiceRecord entry;
        entry.Date = QStringLiteral("01/15/98");
        entry.Dealer = QStringLiteral("CORNER GARAGE");
        for (int i = 0; i < Entries; ++i) {
            entry.Gallons = float(8 + i % 9) + 0.25f;
            entry.PricePerGallon = 1.09f + float(i % 7) * 0.1f;
            entry.Quarts = qint16(i % 3);
            entry.PricePerQuart = 2.49f;
            entry.OilFilter = i % 10 == 0 ? 4.95f : 0.0f;
            entry.Other = float(i % 5);
            entry.Odometer = 12000.0f + float(i) * 0.5f;
            log += encodeService(entry);
        }
        write(Vehicle + QStringLiteral(".DAT"), log);
    }

    QString logPath() const { return folder_.filePath(Vehicle + QStringLiteral(".DAT")); }

  private:
    void write(const QString& name, const QByteArray& bytes) {
        QFile file(folder_.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::abort();
    }

    QTemporaryDir folder_;
};

LogFolder& logFolder() {
    static LogFolder folder;
    return folder;
}

qint64 readWholeFile(const QString& path, QByteArray& buffer) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        std::abort();
    qint64 total = 0;
    for (qint64 got; (got = file.read(buffer.data(), buffer.size())) > 0;)
        total += got;
    return total;
}

long peakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_ReadFloor(benchmark::State& state) {
    const QString path = logFolder().logPath();
    QByteArray buffer(ReadSize, Qt::Uninitialized);
    readWholeFile(path, buffer); // warm the page cache
    for (auto _ : state)
        benchmark::DoNotOptimize(readWholeFile(path, buffer));
    state.SetBytesProcessed(state.iterations() * qint64(Entries) * ServiceRecordLength);
    state.counters["peakRssKiB"] = double(peakResidentKiB());
}

void BM_ComputeExpenseSummary(benchmark::State& state) {
    logFolder();
    ComputeExpenseSummary(Vehicle); // warm the page cache
    const long before = peakResidentKiB();
    for (auto _ : state) {
        const ExpenseSummary summary = ComputeExpenseSummary(Vehicle);
        if (!summary.status.ok())
            state.SkipWithError(qPrintable(summary.status.error));
        benchmark::DoNotOptimize(summary.TotalCost);
    }
    state.SetBytesProcessed(state.iterations() * qint64(Entries) * ServiceRecordLength);
    state.counters["peakRssKiB"] = double(peakResidentKiB());
    state.counters["peakRssGrowthKiB"] = double(peakResidentKiB() - before);
}

BENCHMARK(BM_ReadFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComputeExpenseSummary)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
