// The service window over a log of a million entries (102 MB) against one of ten: opening it to
// browse and paging to the last entry reads two records whatever the size, and deleting an entry
// near the start copies the file once, in large chunks, and flushes it. The copy is set against
// `cp` of the same file, with and without flushing the copy to disk. Files are warm in the page
// cache. Run with QT_QPA_PLATFORM=offscreen.

#include "ServiceLogGenerator.h"
#include "records/ProgramState.h"
#include "records/RecordFiles.h"
#include "service/FrmBrowse.h"
#include "toolkit/FormRegistry.h"
#include "toolkit/Platform.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <memory>

namespace {

using namespace vantrel;

// Answers every question with Yes and shows nothing.
class QuietPlatform final : public Platform {
  public:
    MsgAnswer msgBox(const QString&, int code, const QString&) override {
        return code == MbYesNoQuestion || code == MbYesNoInformation ? MsgAnswer::Yes
                                                                     : MsgAnswer::Ok;
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
    void beep() override {}
    void setMousePointer(int pointer) override { pointer_ = pointer; }
    int mousePointer() const override { return pointer_; }
    void endProgram() override {}
    bool choosePrinter(QPrinter&) override { return false; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString openFileName(const QString&, const QString&) override { return {}; }

  private:
    int pointer_ = PointerDefault;
};

// One working folder per log size, made on first use; the vehicle is named after its size.
QString vehicleWith(int entries) {
    static QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path()))
        std::abort();
    const QString name = QStringLiteral("CAR%1").arg(entries);
    const QString log = name + QStringLiteral(".DAT");
    if (files::length(log) != qint64(entries) * ServiceRecordLength)
        bench::writeServiceLog(log, entries);
    return name;
}

void click(const char* button) {
    frmBrowse().control<QPushButton>(button)->click();
}

void closeWindow() {
    frmBrowse().Unload();
    files::closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

double maxResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void BM_BrowseToLastEntry(benchmark::State& state) {
    gVehicleName = vehicleWith(int(state.range(0)));
    for (auto _ : state) {
        gNewMode = VbFalse;
        frmBrowse().Load();
        click("cmdLast");
        state.PauseTiming();
        if (!frmBrowse().caption().startsWith(QStringLiteral("Record %1 of").arg(state.range(0))))
            state.SkipWithError("the last entry is not shown");
        closeWindow();
        state.ResumeTiming();
    }
    state.counters["maxRSS_MB"] = maxResidentMegabytes();
}
BENCHMARK(BM_BrowseToLastEntry)->Arg(10)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

void BM_DeleteSecondEntry(benchmark::State& state) {
    gVehicleName = vehicleWith(int(state.range(0)));
    gNewMode = VbFalse;
    frmBrowse().Load();
    for (auto _ : state) {
        state.PauseTiming();
        click("cmdFirst");
        click("cmdNext");
        const qint64 before = files::length(gVehicleName + QStringLiteral(".DAT"));
        state.ResumeTiming();
        click("cmdDelete");
        state.PauseTiming();
        if (files::length(gVehicleName + QStringLiteral(".DAT")) != before - ServiceRecordLength)
            state.SkipWithError("the entry was not deleted");
        state.ResumeTiming();
    }
    closeWindow();
    // Put the deleted entries back for the next run.
    bench::writeServiceLog(gVehicleName + QStringLiteral(".DAT"), int(state.range(0)));
    state.counters["maxRSS_MB"] = maxResidentMegabytes();
}
BENCHMARK(BM_DeleteSecondEntry)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

void BM_CopyWithCp(benchmark::State& state) {
    const QString log = vehicleWith(int(state.range(0))) + QStringLiteral(".DAT");
    const bool flush = state.range(1) != 0;
    const QByteArray command = (QStringLiteral("cp -f ") + log + QStringLiteral(" COPY.DAT") +
                                (flush ? QStringLiteral(" && sync COPY.DAT") : QString()))
                                   .toLocal8Bit();
    for (auto _ : state) {
        if (std::system(command.constData()) != 0)
            state.SkipWithError("cp failed");
    }
    QFile::remove(QStringLiteral("COPY.DAT"));
}
BENCHMARK(BM_CopyWithCp)
    ->ArgNames({"entries", "sync"})
    ->Args({1'000'000, 0})
    ->Args({1'000'000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QuietPlatform platform;
    setPlatform(&platform);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    destroyAllForms();
    setPlatform(nullptr);
    return 0;
}
