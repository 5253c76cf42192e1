// What the companion database "Vantrel Extras.db" costs the two things done most often on a long
// log: Save of a new entry and the economy series. The log of the vehicle BENCH is built by
// 102-byte appends; beside it, the database holds a note on every tenth entry, every tenth of
// those also marked partial. The same log without a database is the measure. Files are warm in
// the page cache; the times are medians taken in interleaved rounds, so that a busy machine slows
// each alike.
//
// - BM_SaveNewEntry: Save of a new entry, flush included, on a log of `entries` entries: without a
//   database, with one (the entry carries nothing), and with one where the entry carries a note
//   stored before the append, which commits the database too (database_vs_none, noted_vs_none).
// - BM_QuickCheck: the database of the million-entry log opened for writing as Save opens it
//   (open_for_writing_ms), and `PRAGMA quick_check` on it alone (quick_check_ms), what checking
//   every page on each open would add; check's own open runs it.
// - BM_EconomyWithExtras: the economy series of the million-entry log read with its extras
//   (readMarkedTrends), against the same log without a database (extras_vs_none).
// - BM_SaveMemory, BM_EconomyMemory: the growth of the peak resident memory of a fresh process
//   that saves one new entry, or reads the economy series, without and with the database.

#include "BenchSupport.h"
#include "ServiceLogGenerator.h"
#include "extras/ExtrasStore.h"
#include "extras/Fingerprint.h"
#include "extras/LogChanges.h"
#include "extras/LogFillMarks.h"
#include "extras/Sqlite.h"
#include "records/RecordCount.h"
#include "records/RecordFiles.h"
#include "records/ServiceLog.h"
#include "records/ServiceRecord.h"

#include <QCoreApplication>
#include <QDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

namespace {

using namespace vantrel;

constexpr int Entries = 1'000'000;

// Every tenth entry is noted, from the fifth on.
constexpr int NoteEvery = 10;

quint64 fingerprintOf(const ServiceRecord& entry) {
    const QByteArray bytes = encodeService(entry);
    return entryFingerprint(bytes.constData(), bytes.size());
}

// Notes every tenth entry of the log of `entries` entries in the database of `folder`, every
// tenth of them also marked partial, in one transaction.
void storeNotes(const QDir& folder, int entries) {
    std::vector<EntryExtras> noted;
    for (int number = NoteEvery / 2; number <= entries; number += NoteEvery) {
        EntryExtras extras;
        extras.number = number;
        extras.fingerprint = fingerprintOf(bench::sampleEntry(number - 1));
        extras.fill =
            number % (10 * NoteEvery) == NoteEvery / 2 ? FillMark::Partial : FillMark::Full;
        extras.note = QStringLiteral("Tyres rotated, wipers changed at entry %1").arg(number);
        noted.push_back(std::move(extras));
    }
    ExtrasStore store;
    if (!store.openForWriting(folder.path()).ok() ||
        !store.storeNewEntries(bench::Vehicle, noted).ok())
        std::abort();
}

// A folder of its own holding BENCH's log of `entries` entries and, `withExtras`, its database.
QString logFolder(const QString& use, int entries, bool withExtras) {
    return bench::folderMadeOnce(
        QStringLiteral("%1-%2-%3").arg(use).arg(entries).arg(withExtras ? "extras" : "none"),
        [&](const QDir& folder) {
            bench::writeVehicleFiles(folder, 1);
            bench::appendServiceLog(folder.filePath(bench::VehicleLog), entries);
            if (withExtras)
                storeNotes(folder, entries);
        });
}

// Save of a new entry in the working folder, as vantrel-cli add appends one: when `noted`, the
// entry carries a note, stored before the append.
void saveNewEntry(bool noted) {
    const int fileNum = files::freeFile();
    if (!files::open(fileNum, bench::VehicleLog, ServiceRecordLength).ok())
        std::abort();
    const qint64 number = countRecords(files::lengthOf(fileNum), ServiceRecordLength) + 1;
    const ServiceRecord entry = bench::sampleEntry(int(number - 1));
    EntryExtras extras;
    if (noted)
        extras.note = QStringLiteral("New wiper blades");
    const LogChange change = addServiceEntry(bench::Vehicle, fileNum, number, entry, extras);
    if (!change.ok() || !change.extrasWarning.isEmpty())
        std::abort();
    files::close(fileNum);
}

void BM_SaveNewEntry(benchmark::State& state) {
    const int entries = int(state.range(1));
    const auto saveIn = [](const QString& folder, bool noted) {
        return [folder, noted] {
            bench::enter(folder);
            saveNewEntry(noted);
        };
    };
    const std::vector<std::function<void()>> work = {
        saveIn(logFolder(QStringLiteral("save"), entries, false), false),
        saveIn(logFolder(QStringLiteral("save"), entries, true), false),
        saveIn(logFolder(QStringLiteral("save-noted"), entries, true), true),
    };
    const std::vector<double> medians = bench::mediansOfRounds(state, work, 1);
    state.counters["none_ms"] = medians[0];
    state.counters["database_ms"] = medians[1];
    state.counters["noted_ms"] = medians[2];
    state.counters["database_vs_none"] = medians[1] / medians[0];
    state.counters["noted_vs_none"] = medians[2] / medians[0];
}
BENCHMARK(BM_SaveNewEntry)
    ->ArgNames({"rounds", "entries"})
    ->Args({51, 1'000})
    ->Args({21, Entries})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_QuickCheck(benchmark::State& state) {
    const QString folder = logFolder(QStringLiteral("economy"), Entries, true);
    const QString path = QDir(folder).filePath(ExtrasStore::fileName());
    const std::vector<std::function<void()>> work = {
        [&] {
            ExtrasStore store;
            if (!store.openForWriting(folder).ok() || store.state() != ExtrasStore::State::Ready)
                std::abort();
        },
        [&] {
            sqlite::Database db;
            QString verdict;
            if (!db.open(path, sqlite::Database::Mode::ReadWrite).ok() ||
                !db.queryText("PRAGMA quick_check", verdict).ok() || verdict != "ok")
                std::abort();
        },
    };
    const std::vector<double> medians = bench::mediansOfRounds(state, work, 1);
    state.counters["open_for_writing_ms"] = medians[0];
    state.counters["quick_check_ms"] = medians[1];
}
BENCHMARK(BM_QuickCheck)
    ->ArgName("rounds")
    ->Arg(21)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The economy series of BENCH in the working folder, read with its extras.
float economyOfWorkingFolder() {
    const MarkedTrends read = readMarkedTrends(QDir::currentPath(), bench::Vehicle);
    if (!read.trends.status.ok() || !read.warning.isEmpty())
        std::abort();
    return read.trends.economy.averageEconomy_mpg.value_or(0);
}

void BM_EconomyWithExtras(benchmark::State& state) {
    const auto readIn = [](const QString& folder) {
        return [folder] {
            bench::enter(folder);
            benchmark::DoNotOptimize(economyOfWorkingFolder());
        };
    };
    const std::vector<std::function<void()>> work = {
        readIn(logFolder(QStringLiteral("economy"), Entries, false)),
        readIn(logFolder(QStringLiteral("economy"), Entries, true)),
    };
    for (const auto& each : work)
        each();
    const std::vector<double> medians = bench::mediansOfRounds(state, work, 1);
    state.counters["none_ms"] = medians[0];
    state.counters["extras_ms"] = medians[1];
    state.counters["extras_vs_none"] = medians[1] / medians[0];
}
BENCHMARK(BM_EconomyWithExtras)
    ->ArgName("rounds")
    ->Arg(21)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_SaveMemory(benchmark::State& state) {
    bench::comparePeakGrowth(
        state, QStringLiteral("save"),
        {"growth_none_KiB", logFolder(QStringLiteral("save-memory"), Entries, false)},
        {"growth_database_KiB", logFolder(QStringLiteral("save-memory"), Entries, true)});
}
BENCHMARK(BM_SaveMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_EconomyMemory(benchmark::State& state) {
    bench::comparePeakGrowth(
        state, QStringLiteral("economy"),
        {"growth_none_KiB", logFolder(QStringLiteral("economy"), Entries, false)},
        {"growth_extras_KiB", logFolder(QStringLiteral("economy"), Entries, true)});
}
BENCHMARK(BM_EconomyMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv, [](const char* what) {
        if (std::strcmp(what, "save") == 0)
            return bench::printPeakGrowth([] { saveNewEntry(false); });
        return bench::printPeakGrowth([] { benchmark::DoNotOptimize(economyOfWorkingFolder()); });
    });
}
