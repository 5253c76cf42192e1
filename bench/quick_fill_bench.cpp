// A fill-up saved by Quick Fill-up against the same entry saved by Save of a new entry in the
// service window, on a log of 1,000 and of 10,000 entries built by appends. Only the Save is
// timed: the windows are opened and their boxes filled before it, and closed and the log cut back
// to its length after it, so that each Save is the first of a window just opened. The two are run
// in interleaved rounds, as many as the argument; the ratio of the medians is vs_browse. Run with
// QT_QPA_PLATFORM=offscreen (set when missing).

#include "BenchSupport.h"
#include "QuietPlatform.h"
#include "records/ProgramState.h"
#include "records/RecordFiles.h"
#include "service/FrmBrowse.h"
#include "service/FrmQuickFill.h"
#include "service/ServiceEntryText.h"
#include "toolkit/FormRegistry.h"
#include "toolkit/Platform.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace vantrel;

// The fill both windows save: above the last reading of the generated log.
const QString Date = QStringLiteral("03/16/99");
const QString Gallons = QStringLiteral("10.41");
const QString Price = QStringLiteral("3.90");

QString odometerAfter(qint64 entries) {
    QFile log(bench::VehicleLog);
    if (!log.open(QIODevice::ReadOnly) || !log.seek((entries - 1) * ServiceRecordLength))
        std::abort();
    return QString::number(double(decodeService(log.read(ServiceRecordLength)).Odometer) + 300, 'f',
                           0);
}

double browseSave(const QString& odometer) {
    gVehicleName = bench::Vehicle;
    gNewMode = VbTrue;
    frmBrowse().Load();
    const auto set = [](EntryBox box, const QString& text) {
        frmBrowse().control<QLineEdit>(entryBoxName(box))->setText(text);
    };
    set(EntryBox::Date, Date);
    set(EntryBox::Gallons, Gallons);
    set(EntryBox::PricePerGallon, Price);
    set(EntryBox::Odometer, odometer);
    auto* save = frmBrowse().control<QPushButton>("cmdSave");
    const double ms = bench::millisecondsOf([save] { save->click(); });
    frmBrowse().Unload();
    files::closeAll();
    return ms;
}

double quickFillSave(const QString& odometer) {
    gVehicleName = bench::Vehicle;
    frmQuickFill().Load();
    const auto set = [](const char* name, const QString& text) {
        frmQuickFill().control<QLineEdit>(name)->setText(text);
    };
    set("txtDate", Date);
    set("txtOdometer", odometer);
    set("txtQuantity", Gallons);
    set("txtPrice", Price);
    auto* save = frmQuickFill().control<QPushButton>("cmdSave");
    const double ms = bench::millisecondsOf([save] { save->click(); });
    frmQuickFill().Unload();
    return ms;
}

void BM_QuickFillSave(benchmark::State& state) {
    const qint64 entries = state.range(1);
    bench::enter(bench::folderWith(int(entries), 1));
    const QString odometer = odometerAfter(entries);
    const auto cutBack = [entries] {
        if (!QFile::resize(bench::VehicleLog, entries * ServiceRecordLength))
            std::abort();
    };
    for (auto _ : state) {
        std::vector<double> browse, quick;
        for (int round = 0; round < state.range(0); ++round) {
            browse.push_back(browseSave(odometer));
            if (files::length(bench::VehicleLog) != (entries + 1) * ServiceRecordLength)
                state.SkipWithError("Browse saved nothing");
            cutBack();
            quick.push_back(quickFillSave(odometer));
            if (files::length(bench::VehicleLog) != (entries + 1) * ServiceRecordLength)
                state.SkipWithError("Quick Fill-up saved nothing");
            cutBack();
        }
        const double quickMedian = bench::median(quick);
        state.SetIterationTime(quickMedian / 1000);
        state.counters["browse_us"] = bench::median(browse) * 1000;
        state.counters["quick_us"] = quickMedian * 1000;
        state.counters["vs_browse"] = quickMedian / bench::median(browse);
    }
}
BENCHMARK(BM_QuickFillSave)
    ->ArgNames({"rounds", "entries"})
    ->Args({41, 1000})
    ->Args({41, 10'000})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::QuietPlatform platform;
    setPlatform(&platform);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    destroyAllForms();
    setPlatform(nullptr);
    return 0;
}
