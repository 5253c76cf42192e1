#include "shell/ServiceLogFiles.h"

#include "interchange/LogExport.h"
#include "interchange/LogImport.h"
#include "records/OutputFile.h"
#include "shell/PeerExportFiles.h"
#include "toolkit/Platform.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace vantrel {

namespace {

const QString ExportTitle = QStringLiteral("Export Service Log");
const QString ImportTitle = QStringLiteral("Import Service Log");

// Errors shown in one message; the rest are counted.
constexpr qsizetype ErrorsShown = 10;

// The result of `work`, done under the hourglass.
template <typename Work> auto underHourglass(Work work) {
    SetMousePointer(PointerHourglass);
    auto result = work();
    SetMousePointer(PointerDefault);
    return result;
}

ImportPlan planFrom(const QString& vehicleName, const QString& path, const QString& car) {
    QFile file;
    const QString shownName = QFileInfo(path).fileName();
    if (const QString reason = openImportFile(file, path); !reason.isEmpty()) {
        ImportPlan refused;
        refused.error(QStringLiteral("Cannot read %1: %2").arg(shownName, reason));
        return refused;
    }
    return planImport(vehicleName, file, shownName, ImportOptions{car});
}

// The plan for the file at `path`; when the file holds several cars, the person is asked which
// one the vehicle is, and nothing is planned when they cancel.
std::optional<ImportPlan> planAskingForTheCar(const QString& vehicleName, const QString& path) {
    ImportPlan plan = underHourglass([&] { return planFrom(vehicleName, path, QString()); });
    if (plan.ok() || plan.cars.size() <= 1)
        return plan;
    const QString car =
        InputBox(QStringLiteral("The file holds several cars: %1.\nWhich one "
                                "is %2?")
                     .arg(plan.cars.join(QStringLiteral(", ")), vehicleName.toUpper()),
                 ImportTitle);
    if (car.isEmpty())
        return std::nullopt;
    return underHourglass([&] { return planFrom(vehicleName, path, car); });
}

QString errorsOf(const ImportPlan& plan) {
    QStringList lines = plan.errors.mid(0, ErrorsShown);
    if (plan.errorCount > lines.size())
        lines << QStringLiteral("... and %1 more.").arg(plan.errorCount - lines.size());
    return lines.join(u'\n');
}

// Tells what the import would add, skip and cut, and whether the person goes on; with nothing to
// add, only tells so.
bool importConfirmed(const ImportPlan& plan, const QString& vehicleName) {
    const QString report = importReport(plan).join(u'\n');
    if (plan.toAdd() == 0) {
        MsgBox(report +
                   QStringLiteral("\n\nThere is nothing to add; the service log is unchanged."),
               MbOk, ImportTitle);
        return false;
    }
    return MsgBox(report + QStringLiteral("\n\nAdd %1 to the service log of %2?")
                               .arg(plan.toAdd() == 1
                                        ? QStringLiteral("this entry")
                                        : QStringLiteral("these %1 entries").arg(plan.toAdd()),
                                    vehicleName.toUpper()),
                  MbYesNoQuestion, ImportTitle) == MsgAnswer::Yes;
}

} // namespace

void exportServiceLogFile(const QString& vehicleName) {
    const QString path = SaveFileDialog(ExportTitle, vehicleName + QStringLiteral(".csv"),
                                        QStringLiteral("CSV files (*.csv);;JSON files (*.json);;") +
                                            peerExportFilters());
    if (path.isEmpty())
        return;
    if (const std::optional<PeerFormat> peer = peerFormatOfPath(path)) {
        exportPeerFiles(vehicleName, path, *peer);
        return;
    }
    const ExportFormat format =
        QFileInfo(path).suffix().compare(QStringLiteral("json"), Qt::CaseInsensitive) == 0
            ? ExportFormat::Json
            : ExportFormat::Csv;
    QString extrasWarning;
    const FileStatus status = underHourglass([&] {
        return writeOutputFile(path, [&](QIODevice& file) {
            const ExportStatus exported = exportServiceLog(vehicleName, format, file);
            extrasWarning = exported.extrasWarning;
            return static_cast<const FileStatus&>(exported);
        });
    });
    if (!status.ok()) {
        MsgBox(QStringLiteral("The service log was not exported.\n") + status.error, MbCritical,
               ExportTitle);
        return;
    }
    MsgBox(QStringLiteral("The service log of %1 was exported to %2.")
               .arg(vehicleName.toUpper(), path),
           MbOk, ExportTitle);
    if (!extrasWarning.isEmpty())
        MsgBox(extrasWarning, MbExclamation, ExportTitle);
}

void importServiceLogFile(const QString& vehicleName) {
    const QString path =
        OpenFileDialog(ImportTitle, QStringLiteral("CSV files (*.csv);;All files (*)"));
    if (path.isEmpty())
        return;
    const std::optional<ImportPlan> plan = planAskingForTheCar(vehicleName, path);
    if (!plan)
        return;
    if (!plan->ok()) {
        MsgBox(QStringLiteral("Nothing was imported.\n") + errorsOf(*plan), MbCritical,
               ImportTitle);
        return;
    }
    if (!importConfirmed(*plan, vehicleName))
        return;
    const LogChange status = underHourglass([&] { return applyImport(*plan); });
    if (!status.ok()) {
        MsgBox(QStringLiteral("Nothing was imported; the service log is unchanged.\n") +
                   status.error,
               MbCritical, ImportTitle);
        return;
    }
    MsgBox(QStringLiteral("Added %1 to the service log of %2.")
               .arg(plan->toAdd() == 1 ? QStringLiteral("1 entry")
                                       : QStringLiteral("%1 entries").arg(plan->toAdd()),
                    vehicleName.toUpper()),
           MbOk, ImportTitle);
    if (!status.extrasWarning.isEmpty())
        MsgBox(status.extrasWarning, MbExclamation, ImportTitle);
}

} // namespace vantrel
