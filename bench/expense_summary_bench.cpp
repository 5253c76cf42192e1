// The expense summary, measured against what it can't beat and against itself in a crowded
// folder. Every figure is a ratio of medians taken in interleaved rounds, so that a busy machine
// slows both sides alike; files are warm in the page cache.
//
// - BM_SummaryOfALongLog: the summary of a 1,000,000-entry log built by 102-byte appends, against
//   a plain read() of the same file into a 1 MiB buffer (vs_read) and against the memory floor,
//   one single summed per 102-byte stride over a mapping made for the call (vs_floor).
// - BM_SummaryOfAYear: the same log summed over the entries dated within 1998 (all of them)
//   against the whole log, which reads no date (vs_lifetime).
// - BM_SummaryInAFleetFolder: the summary of a 1,000-entry log with 10,000 vehicle files in the
//   folder against the same with the vehicle's own file alone (vs_one_file).
// - BM_SummaryMemory: the growth of the peak resident memory (VmHWM, mapped pages of the log
//   included) of a fresh process that makes one summary, for logs of 10 and 1,000,000 entries;
//   the median of five processes each.

#include "BenchSupport.h"
#include "reports/core/ExpenseSummary.h"

#include <QCoreApplication>
#include <QDir>

#include <benchmark/benchmark.h>

#include <sys/mman.h>
#include <sys/stat.h>

#include <cstring>

namespace {

using namespace vantrel;

constexpr int LongLog = 1'000'000;
constexpr int ShortLog = 1'000;
constexpr int FleetSize = 10'000;
ExpenseSummary summarise() {
    ExpenseSummary summary = ComputeExpenseSummary(bench::Vehicle);
    if (!summary.status.ok())
        std::abort();
    return summary;
}

// The file read front to back into a 1 MiB buffer, with nothing done to its bytes.
qint64 readWholeFile(const char* path) {
    static std::vector<char> buffer(1 << 20);
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    qint64 total = 0;
    for (ssize_t got; (got = ::read(fd, buffer.data(), buffer.size())) > 0;)
        total += got;
    ::close(fd);
    return total;
}

// One single per record summed over a read-only mapping of the file made for the call.
float strideFloor(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    struct stat status {};
    ::fstat(fd, &status);
    const auto size = std::size_t(status.st_size);
    void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped == MAP_FAILED)
        std::abort();
    ::madvise(mapped, size, MADV_SEQUENTIAL);
    const char* bytes = static_cast<const char*>(mapped);
    float sum = 0;
    for (std::size_t at = 0; at + ServiceRecordLength <= size; at += ServiceRecordLength) {
        float value = 0;
        std::memcpy(&value, bytes + at + serviceField::GallonsAt, sizeof value);
        sum += value;
    }
    ::munmap(mapped, size);
    ::close(fd);
    return sum;
}

void BM_SummaryOfALongLog(benchmark::State& state) {
    bench::enter(bench::folderWith(LongLog, 1));
    const QByteArray path = QFile::encodeName(QDir::current().filePath(bench::VehicleLog));
    std::vector<std::function<void()>> work = {
        [] { benchmark::DoNotOptimize(summarise().TotalCost); },
        [&] { benchmark::DoNotOptimize(readWholeFile(path.constData())); },
        [&] { benchmark::DoNotOptimize(strideFloor(path.constData())); },
    };
    for (const auto& each : work)
        each(); // warm the page cache
    const std::vector<double> medians = bench::mediansOfRounds(state, work, 0);
    state.counters["summary_ms"] = medians[0];
    state.counters["read_ms"] = medians[1];
    state.counters["floor_ms"] = medians[2];
    state.counters["vs_read"] = medians[0] / medians[1];
    state.counters["vs_floor"] = medians[0] / medians[2];
}
BENCHMARK(BM_SummaryOfALongLog)
    ->ArgName("rounds")
    ->Arg(31)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_SummaryOfAYear(benchmark::State& state) {
    bench::enter(bench::folderWith(LongLog, 1));
    const DateRange year{QDate(1998, 1, 1), QDate(1998, 12, 31)};
    const std::vector<std::function<void()>> work = {
        [] { benchmark::DoNotOptimize(summarise().TotalCost); },
        [&] { benchmark::DoNotOptimize(ComputeExpenseSummary(bench::Vehicle, year).TotalCost); },
    };
    for (const auto& each : work)
        each();
    const std::vector<double> medians = bench::mediansOfRounds(state, work, 1);
    state.counters["lifetime_ms"] = medians[0];
    state.counters["year_ms"] = medians[1];
    state.counters["vs_lifetime"] = medians[1] / medians[0];
}
BENCHMARK(BM_SummaryOfAYear)
    ->ArgName("rounds")
    ->Arg(11)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_SummaryInAFleetFolder(benchmark::State& state) {
    const QString alone = bench::folderWith(ShortLog, 1);
    const QString fleet = bench::folderWith(ShortLog, FleetSize);
    const auto summaryIn = [](const QString& folder) {
        return [folder] {
            bench::enter(folder);
            benchmark::DoNotOptimize(summarise().TotalCost);
        };
    };
    const std::vector<std::function<void()>> work = {summaryIn(alone), summaryIn(fleet)};
    for (const auto& each : work)
        each();
    const std::vector<double> medians = bench::mediansOfRounds(state, work, 1);
    state.counters["one_file_us"] = medians[0] * 1000;
    state.counters["fleet_us"] = medians[1] * 1000;
    state.counters["vs_one_file"] = medians[1] / medians[0];
}
BENCHMARK(BM_SummaryInAFleetFolder)
    ->ArgName("rounds")
    ->Arg(501)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_SummaryMemory(benchmark::State& state) {
    bench::comparePeakGrowth(state, QStringLiteral("summary"),
                             {"growth_10_entries_KiB", bench::folderWith(10, 1)},
                             {"growth_1M_entries_KiB", bench::folderWith(LongLog, 1)});
}
BENCHMARK(BM_SummaryMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv, [](const char*) {
        return bench::printPeakGrowth([] { benchmark::DoNotOptimize(summarise().TotalCost); });
    });
}
