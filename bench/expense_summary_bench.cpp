// The expense summary, measured against what it can't beat and against itself in a crowded
// folder. Every figure is a ratio of medians taken in interleaved rounds, so that a busy machine
// slows both sides alike; files are warm in the page cache.
//
// - BM_SummaryOfALog: the summary of a log built by 102-byte appends, of 1,000,000 entries and of
//   1,000, against the floor of reading it: read() of the same file front to back into a 1 MiB
//   buffer, summing the gallons of every entry. The summary of the vehicle (vs_floor) also reads
//   the vehicle's file and finds its log by name; the summary of the log alone (log_vs_floor)
//   reads what the floor reads.
// - BM_SummaryOfAYear: the same log summed over the entries dated within 1998 (all of them)
//   against the whole log, which reads no date (vs_lifetime).
// - BM_SummaryInAFleetFolder: the summary of a 1,000-entry log with 10,000 vehicle files in the
//   folder against the same with the vehicle's own file alone (vs_one_file).
// - BM_SummaryMemory: the growth of the peak resident memory (VmHWM) of a fresh process that
//   makes one summary, for logs of 10 and 1,000,000 entries; the median of five processes each.

#include "BenchSupport.h"
#include "records/EntryBytes.h"
#include "summary/ExpenseSummary.h"

#include <QCoreApplication>
#include <QDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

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

// The file read front to back with read() into a 1 MiB buffer of whole entries, the gallons of
// every entry summed: what any summary has to do at the least.
float readAndSumGallons(const char* path) {
    constexpr std::size_t Entries = (1 << 20) / ServiceRecordLength;
    static std::vector<char> buffer(Entries * ServiceRecordLength);
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        std::abort();
    float sum = 0;
    std::size_t held = 0;
    for (ssize_t got; (got = ::read(fd, buffer.data() + held, buffer.size() - held)) > 0;) {
        held += std::size_t(got);
        const std::size_t whole = held / ServiceRecordLength * ServiceRecordLength;
        for (std::size_t at = 0; at < whole; at += ServiceRecordLength)
            sum += entry::single(buffer.data() + at, serviceField::GallonsAt);
        held -= whole;
        std::memmove(buffer.data(), buffer.data() + whole, held);
    }
    ::close(fd);
    return sum;
}

void BM_SummaryOfALog(benchmark::State& state) {
    bench::enter(bench::folderWith(int(state.range(1)), 1));
    const QByteArray path = QFile::encodeName(QDir::current().filePath(bench::VehicleLog));
    const std::vector<std::function<void()>> work = {
        [] { benchmark::DoNotOptimize(summarise().TotalCost); },
        [&] { benchmark::DoNotOptimize(readAndSumGallons(path.constData())); },
        [] { benchmark::DoNotOptimize(summarizeServiceLog(bench::VehicleLog, 0).TotalCost); },
    };
    for (const auto& each : work)
        each(); // warm the page cache
    const std::vector<double> medians = bench::mediansOfRounds(state, work, 0);
    state.counters["summary_ms"] = medians[0];
    state.counters["floor_ms"] = medians[1];
    state.counters["log_ms"] = medians[2];
    state.counters["vs_floor"] = medians[0] / medians[1];
    state.counters["log_vs_floor"] = medians[2] / medians[1];
}
BENCHMARK(BM_SummaryOfALog)
    ->ArgNames({"rounds", "entries"})
    ->Args({31, LongLog})
    ->Args({501, ShortLog})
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
