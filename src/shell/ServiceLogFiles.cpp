/*
 * Drives the Export Service Log and Import Service Log commands: the file dialogs, the hourglass
 * and the messages around the interchange functions. Export sends LubeLogger and Fuelly names to
 * the peer writers, and writes every other name as JSON or CSV through writeOutputFile. Import
 * plans the file, asks one question the file left open, and plans again with that answer held in
 * ImportOptions. It repeats this until nothing is left to ask or the person cancels. It then shows
 * the errors, or the report and a confirmation, before applyImport adds anything.
 */
#include "shell/ServiceLogFiles.h"

#include "interchange/LogExport.h"
#include "interchange/LogImport.h"
#include "records/OutputFile.h"
#include "shell/PeerExportFiles.h"
#include "toolkit/Platform.h"

#include <QFile>
#include <QFileInfo>

#include <initializer_list>
#include <optional>
#include <utility>

namespace vantrel {

namespace {

const QString ExportTitle = QStringLiteral("Export Service Log");
const QString ImportTitle = QStringLiteral("Import Service Log");

// Errors shown in one message; the rest are counted.
constexpr qsizetype ErrorsShown = 10;

// The result of `work`, done under the hourglass.
template <typename Work> auto underHourglass(Work work) {
    // The pointer goes back to the default only once `work` returns. The result is passed on as it
    // is, so callers keep its type.
    SetMousePointer(PointerHourglass);
    auto result = work();
    SetMousePointer(PointerDefault);
    return result;
}

// A file that cannot be opened becomes a plan holding one error, so callers handle it like a file
// that failed to read. Messages name only the bare file name, not the whole path.
ImportPlan planFrom(const QString& vehicleName, const QString& path, const ImportOptions& options) {
    QFile file;
    const QString shownName = QFileInfo(path).fileName();
    if (const QString reason = openImportFile(file, path); !reason.isEmpty()) {
        ImportPlan refused;
        refused.error(QStringLiteral("Cannot read %1: %2").arg(shownName, reason));
        return refused;
    }
    return planImport(vehicleName, file, shownName, options);
}

// The item chosen of `items`, each with its value, or nothing on Cancel.
template <typename Value>
std::optional<Value> chosen(const QString& prompt,
                            std::initializer_list<std::pair<const char*, Value>> items) {
    QStringList texts;
    for (const auto& item : items)
        texts << QString::fromUtf8(item.first);
    // Any index outside the list, such as a negative one on Cancel, gives nothing.
    const int index = ChooseItem(prompt, ImportTitle, texts);
    if (index < 0 || index >= int(items.size()))
        return std::nullopt;
    // std::initializer_list has no subscript, so the item is reached through the pointer that
    // std::data gives.
    return std::data(items)[index].second;
}

// Asks what the plan could not decide from the file, into `options`: the car of a Fuelly file of
// several, the order of the dates, the decimal mark, or the units of a file that names none.
// False when there is nothing to ask or the person cancels (`cancelled` says which).
bool askedWhatTheFileLeftOpen(const ImportPlan& plan, const QString& vehicleName,
                              const QString& fileName, ImportOptions& options, bool& cancelled) {
    // Reset so that a false return with no question asked means "done" rather than "cancelled".
    cancelled = false;
    ReadingChoices& reading = options.reading;
    // An empty or missing answer counts as a cancel.
    const auto answered = [&cancelled](bool given) {
        cancelled = !given;
        return given;
    };
    // The checks run in a fixed order (car, dates, decimal mark, units) and each returns after one
    // question. That way the file is planned again with the answer before the next question is
    // weighed.
    if (!plan.ok() && plan.cars.size() > 1 && options.car.isEmpty()) {
        options.car =
            InputBox(QStringLiteral("The file holds several cars: %1.\nWhich one is %2?")
                         .arg(plan.cars.join(QStringLiteral(", ")), vehicleName.toUpper()),
                     ImportTitle);
        return answered(!options.car.isEmpty());
    }
    // Marks the reading choices as asked for the next planning, whether or not a question follows.
    reading.asked = true;
    if (!plan.ok() && plan.reading.datesOpen && !reading.dates) {
        reading.dates = chosen<DateOrder>(
            QStringLiteral("The dates of %1 may be day first or month first, and its odometer "
                           "readings do not tell. How are they written?")
                .arg(fileName),
            {{"Month first: 05/01/2024 is May 1", DateOrder::MonthFirst},
             {"Day first: 05/01/2024 is 5 January", DateOrder::DayFirst},
             {"Year first: 2024/05/01", DateOrder::YearFirst}});
        return answered(reading.dates.has_value());
    }
    if (!plan.ok() && plan.reading.decimalOpen && !reading.decimal) {
        reading.decimal = chosen<DecimalMark>(
            QStringLiteral("The numbers of %1 may be written with a decimal point or a decimal "
                           "comma. Which is it?")
                .arg(fileName),
            {{"Decimal point: 1,234 is one thousand two hundred and thirty-four",
              DecimalMark::Point},
             {"Decimal comma: 1,234 is one and 234 thousandths", DecimalMark::Comma}});
        return answered(reading.decimal.has_value());
    }
    // Units are asked only once the plan is ok, that is, after the file read without errors and
    // its units were assumed.
    if (plan.ok() && plan.reading.unitsFrom == FileReading::From::Assumed && !reading.units) {
        reading.units = chosen<UnitSystem>(
            QStringLiteral("%1 does not say in which units it is. Which are they?").arg(fileName),
            {{"US gallons and miles", UnitSystem::Us},
             {"Litres and kilometres", UnitSystem::Metric},
             {"Imperial gallons and miles", UnitSystem::Uk},
             {"Litres and miles", UnitSystem::MilesAndLitres}});
        return answered(reading.units.has_value());
    }
    // Nothing left to ask, with `cancelled` still false, so the caller keeps the plan as it
    // stands.
    return false;
}

// The plan for the file at `path`, asking one question at a time what the file cannot decide and
// planning again with the answer; nothing is planned when the person cancels.
std::optional<ImportPlan> planAsking(const QString& vehicleName, const QString& path) {
    // The options live across passes, so every answer stays in force for each later planning.
    ImportOptions options;
    for (;;) {
        // Each question needs its option unset, and an answer sets it, so there are at most four
        // questions and five planning passes.
        ImportPlan plan = underHourglass([&] { return planFrom(vehicleName, path, options); });
        bool cancelled = false;
        // On a false return a cancel gives nothing. Otherwise the caller gets the last plan, which
        // may still hold errors to show.
        if (!askedWhatTheFileLeftOpen(plan, vehicleName, QFileInfo(path).fileName(), options,
                                      cancelled))
            return cancelled ? std::nullopt : std::optional<ImportPlan>(std::move(plan));
    }
}

QString errorsOf(const ImportPlan& plan) {
    // Takes fewer than ErrorsShown lines when the plan holds fewer.
    QStringList lines = plan.errors.mid(0, ErrorsShown);
    // errorCount may exceed the messages kept. For example, with 25 errors the message shows 10
    // lines and "... and 15 more."
    if (plan.errorCount > lines.size())
        lines << QStringLiteral("... and %1 more.").arg(plan.errorCount - lines.size());
    return lines.join(u'\n');
}

// Tells what the import would add, skip and cut, and whether the person goes on; with nothing to
// add, only tells so.
bool importConfirmed(const ImportPlan& plan, const QString& vehicleName) {
    const QString report = importReport(plan).join(u'\n');
    // With nothing to add, returning false stops importServiceLogFile before applyImport is
    // called.
    if (plan.toAdd() == 0) {
        MsgBox(report +
                   QStringLiteral("\n\nThere is nothing to add; the service log is unchanged."),
               MbOk, ImportTitle);
        return false;
    }
    // One entry reads "this entry", three read "these 3 entries". Only Yes goes on.
    return MsgBox(report + QStringLiteral("\n\nAdd %1 to the service log of %2?")
                               .arg(plan.toAdd() == 1
                                        ? QStringLiteral("this entry")
                                        : QStringLiteral("these %1 entries").arg(plan.toAdd()),
                                    vehicleName.toUpper()),
                  MbYesNoQuestion, ImportTitle) == MsgAnswer::Yes;
}

} // namespace

void exportServiceLogFile(const QString& vehicleName) {
    // The file types offered are CSV first, then JSON, then the peer types.
    const QString path = SaveFileDialog(ExportTitle, vehicleName + QStringLiteral(".csv"),
                                        QStringLiteral("CSV files (*.csv);;JSON files (*.json);;") +
                                            peerExportFilters());
    if (path.isEmpty())
        return;
    // The peer name is checked first, because "car.fuelly.csv" also ends in .csv and would
    // otherwise be written as a plain CSV.
    if (const std::optional<PeerFormat> peer = peerFormatOfPath(path)) {
        exportPeerFiles(vehicleName, path, *peer);
        return;
    }
    // The suffix is compared without regard to case: "log.JSON" gives Json. Any other suffix, or
    // none, gives Csv.
    const ExportFormat format =
        QFileInfo(path).suffix().compare(QStringLiteral("json"), Qt::CaseInsensitive) == 0
            ? ExportFormat::Json
            : ExportFormat::Csv;
    // Caught inside the write, because only the FileStatus base of ExportStatus passes back
    // through writeOutputFile.
    QString extrasWarning;
    const FileStatus status = underHourglass([&] {
        return writeOutputFile(path, [&](QIODevice& file) {
            const ExportStatus exported = exportServiceLog(vehicleName, format, file);
            extrasWarning = exported.extrasWarning;
            return static_cast<const FileStatus&>(exported);
        });
    });
    // On failure the extras warning is not shown.
    if (!status.ok()) {
        MsgBox(QStringLiteral("The service log was not exported.\n") + status.error, MbCritical,
               ExportTitle);
        return;
    }
    MsgBox(QStringLiteral("The service log of %1 was exported to %2.")
               .arg(vehicleName.toUpper(), path),
           MbOk, ExportTitle);
    // The extras warning follows the success message, as a separate box.
    if (!extrasWarning.isEmpty())
        MsgBox(extrasWarning, MbExclamation, ExportTitle);
}

void importServiceLogFile(const QString& vehicleName) {
    const QString path =
        OpenFileDialog(ImportTitle, QStringLiteral("CSV files (*.csv);;All files (*)"));
    if (path.isEmpty())
        return;
    // No plan means the person cancelled a question, so nothing is said.
    const std::optional<ImportPlan> plan = planAsking(vehicleName, path);
    if (!plan)
        return;
    // Errors remain after all the questions, so they are shown and the log is left alone.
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
    // The count comes from the plan that was confirmed, not from applyImport.
    MsgBox(QStringLiteral("Added %1 to the service log of %2.")
               .arg(plan->toAdd() == 1 ? QStringLiteral("1 entry")
                                       : QStringLiteral("%1 entries").arg(plan->toAdd()),
                    vehicleName.toUpper()),
           MbOk, ImportTitle);
    if (!status.extrasWarning.isEmpty())
        MsgBox(status.extrasWarning, MbExclamation, ImportTitle);
}

} // namespace vantrel
