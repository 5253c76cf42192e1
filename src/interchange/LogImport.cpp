#include "interchange/LogImport.h"

#include "interchange/CsvReader.h"
#include "interchange/ImportOrder.h"
#include "interchange/ImportRows.h"
#include "interchange/ImportSurvey.h"
#include "interchange/LogEntries.h"
#include "interchange/MappedLayout.h"
#include "interchange/TrackerFiles.h"
#include "records/EntryBytes.h"
#include "records/FileNames.h"
#include "records/Os.h"
#include "records/RecordCount.h"
#include "records/ServiceLog.h"
#include "records/ServiceRecord.h"
#include "records/VehicleFile.h"
#include "records/VehicleRecord.h"

#include <QBuffer>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <numeric>
#include <optional>
#include <sys/stat.h>

namespace vantrel {

namespace {

void fileError(ImportPlan& plan, const QString& fileName, const QString& reason) {
    plan.error(QStringLiteral("%1: %2").arg(fileName, reason));
}

// The plan of a file that could not be read.
ImportPlan unread(const QString& vehicleName, const QString& fileName, const QString& reason) {
    ImportPlan plan;
    plan.vehicleName = vehicleName;
    fileError(plan, fileName, reason);
    return plan;
}

// Fuelly: the car taken, the rows of the others, and an error where the car is not clear.
void chooseCar(ImportPlan& plan, const QString& fileName, const ImportOptions& options,
               const CarRows& carRows) {
    qint64 rows = 0;
    for (const auto& [car, count] : carRows) {
        plan.cars.append(car);
        rows += count;
    }
    if (options.car.isEmpty() && carRows.size() > 1) {
        plan.found = carRows.front().second;
        fileError(plan, fileName,
                  QStringLiteral("the file holds the fuel-ups of several cars (%1); choose the "
                                 "one to import")
                      .arg(plan.cars.join(QStringLiteral(", "))));
    } else if (!options.car.isEmpty() && plan.found == 0 && !carRows.empty()) {
        fileError(plan, fileName,
                  QStringLiteral("the file holds no fuel-ups of the car %1; it holds %2")
                      .arg(options.car, plan.cars.join(QStringLiteral(", "))));
    }
    plan.otherCarRows = rows - plan.found;
}

// What a file that is not a regular one is, for the message that refuses it.
QString notAFile(mode_t mode) {
    return QStringLiteral("it is %1, not a file").arg(entryKindText(kindOfMode(mode)));
}

QString reasonOf(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Keeps the extras of the entries kept, renumbered by their entries' new places.
void keepExtrasOf(std::vector<EntryExtras>& extras, const std::vector<bool>& keep) {
    if (extras.empty())
        return;
    std::vector<qint64> numbers(keep.size() + 1, 0);
    for (std::size_t i = 0; i < keep.size(); ++i)
        numbers[i + 1] = numbers[i] + (keep[i] ? 1 : 0);
    std::erase_if(extras,
                  [&keep](const EntryExtras& e) { return !keep[std::size_t(e.number - 1)]; });
    for (EntryExtras& e : extras)
        e.number = numbers[std::size_t(e.number)];
}

// Drops the new entries equal to an entry of the log by the duplicate rule, counting them as
// skipped. The log is read a block at a time, each of its entries looked up among the new ones
// sorted by key, so that what this holds beyond the entries is an index of each.
FileStatus skipEntriesInLog(ImportPlan& plan) {
    EntryList& entries = plan.newEntries;
    if (plan.logEntries == 0 || entries.count() == 0)
        return {};
    std::vector<std::uint32_t> byKey(std::size_t(entries.count()));
    std::iota(byKey.begin(), byKey.end(), 0u);
    const auto keyAt = [&entries](std::uint32_t i) { return keyOf(entries.record(i)); };
    std::sort(byKey.begin(), byKey.end(),
              [&keyAt](std::uint32_t a, std::uint32_t b) { return keyBefore(keyAt(a), keyAt(b)); });
    std::vector<bool> keep(byKey.size(), true);
    const FileStatus read = forEachLogEntry(plan.logName, plan.logEntries, [&](const char* record) {
        const EntryKey key = keyOf(record);
        // A number that is not one equals nothing, and has no place in the order.
        if (std::isnan(key.odometer) || std::isnan(key.gallons))
            return FileStatus{};
        auto same = std::partition_point(byKey.begin(), byKey.end(),
                                         [&](std::uint32_t i) { return keyBefore(keyAt(i), key); });
        for (; same != byKey.end() && !keyBefore(key, keyAt(*same)); ++same) {
            plan.skipped += keep[*same] ? 1 : 0;
            keep[*same] = false;
        }
        return FileStatus{};
    });
    if (read.ok()) {
        entries.keepOnly(keep);
        keepExtrasOf(plan.newExtras, keep);
    }
    return read;
}

// Reads the file of a tracker known by its first line into `output`, or any other file's rows
// with `take`.
CsvError readRows(QIODevice& in, std::optional<ImportFormat> tracker, TrackerOutput& output,
                  const std::function<bool(const CsvRow&)>& take, qsizetype blockBytes) {
    return tracker ? readTrackerFile(in, *tracker, output, blockBytes)
                   : readCsv(in, take, blockBytes);
}

// How another tracker's file, or one read by a column map, is read, decided from all its rows
// before they are turned into entries; nothing for Vantrel's own CSV and a file of no format. The
// file is read again from `start` for each look at its rows, and left there.
std::optional<FileReading> surveyFile(QIODevice& in, qint64 start, const QString& fileName,
                                      const ImportOptions& options, qsizetype blockBytes,
                                      ImportTally& tally) {
    std::optional<ImportLayout> layout;
    readCsv(
        in,
        [&](const CsvRow& header) {
            QString mapError;
            layout =
                options.map ? mappedLayoutOf(header, *options.map, mapError) : layoutOf(header);
            return false;
        },
        blockBytes);
    std::optional<FileReading> reading;
    if (layout && layout->format->format != ImportFormat::Vantrel) {
        const RowSource rows = [&](const std::function<bool(const CsvRow&)>& take) {
            in.seek(start);
            return readCsv(in, take, blockBytes);
        };
        reading = surveyRows(rows, *layout, options.car, options.reading, fileName, tally);
    }
    in.seek(start);
    return reading;
}

// Where the new entries fall against the log, and the purchase odometer an empty log's vehicle
// lacks.
void placeAgainstLog(ImportPlan& plan) {
    const EntryList& entries = plan.newEntries;
    if (const int newest = newestDayOfLog(plan.logName, plan.logEntries); newest >= 0) {
        for (qint64 i = 0; i < entries.count(); ++i) {
            const int day = entryDayOf(entries.record(i));
            plan.beforeLogsNewest += day >= 0 && day < newest ? 1 : 0;
        }
    }
    VehicleRecord vehicle;
    // The vehicle file is read only when it is there: reading a missing one would make it.
    if (plan.logEntries > 0 || entries.count() == 0 || !fileExists(plan.vehicleName) ||
        !readVehicleRecord(resolveName(plan.vehicleName), vehicle).ok() ||
        !vehicle.Odometer.trimmed().isEmpty())
        return;
    float lowest = entry::single(entries.record(0), serviceField::OdometerAt);
    for (qint64 i = 1; i < entries.count(); ++i)
        lowest = std::min(lowest, entry::single(entries.record(i), serviceField::OdometerAt));
    plan.likelyPurchaseOdometer = lowest;
}

// planImport, handing the reader `blockBytes` bytes at a time.
ImportPlan planImportIn(const QString& vehicleName, QIODevice& in, const QString& fileName,
                        const ImportOptions& options, qsizetype blockBytes) {
    // The rows are read more than once: a stream is held whole to be read again.
    if (in.isSequential()) {
        QByteArray text = in.readAll();
        return planImportText(vehicleName, text, fileName, options, blockBytes);
    }
    ImportPlan plan;
    plan.vehicleName = vehicleName;
    plan.logName = resolveName(serviceFileName(vehicleName));
    plan.logLength = files::length(plan.logName);
    plan.logEntries = countRecords(plan.logLength, ServiceRecordLength);

    if (in.peek(3) == "\xEF\xBB\xBF")
        in.skip(3);
    const std::optional<FileReading> reading =
        surveyFile(in, in.pos(), fileName, options, blockBytes, plan);
    if (reading)
        plan.reading = *reading;
    if (!plan.ok())
        return plan;
    // The header row gives the layout the rows after it are read by.
    std::optional<ImportLayout> layout;
    std::optional<RowContext> context;
    std::function<void(const CsvRow&)> convert;
    RowsResult rows;
    bool sawHeader = false;
    // The trackers known by their first line read their own sections, units and forms.
    const std::optional<ImportFormat> tracker =
        options.map ? std::nullopt : trackerFormatOf(in.peek(CsvRowLimit));
    QString mapError;
    TrackerOutput output{fileName, rows, plan.newEntries, plan.newExtras, plan.ignoredColumns, {},
                         {},       false};
    const CsvError error = readRows(
        in, tracker, output,
        [&](const CsvRow& row) {
            if (sawHeader) {
                convert(row);
                return true;
            }
            sawHeader = true;
            layout = options.map ? mappedLayoutOf(row, *options.map, mapError) : layoutOf(row);
            if (!layout)
                return false;
            context.emplace(
                RowContext{fileName, *layout, options.car, reading ? &*reading : nullptr});
            convert = rowConverter(*context, rows, plan.newEntries, plan.newExtras);
            return true;
        },
        blockBytes);

    if (error.line == 0 && !error.reason.isEmpty()) {
        plan.newEntries.clear();
        plan.newExtras.clear();
        fileError(plan, fileName, error.reason);
        return plan;
    }
    if (tracker) {
        plan.format = tracker;
        plan.convertedFrom = output.convertedFrom.join(QStringLiteral(", "));
        plan.reordered = output.reordered;
    } else if (sawHeader && !layout && options.map) {
        fileError(plan, fileName, mapError);
        return plan;
    } else if (sawHeader && !layout) {
        fileError(plan, fileName,
                  QStringLiteral("the header row is of no format that can be imported; the "
                                 "formats are: %1")
                      .arg(knownFormats()));
        return plan;
    }
    if (!tracker && !sawHeader && error.reason.isEmpty()) {
        fileError(plan, fileName, QStringLiteral("the file is empty"));
        return plan;
    }
    if (layout) {
        plan.format = layout->format->format;
        plan.ignoredColumns = layout->ignored;
    }
    plan.add(rows);
    // What stopped the reading comes after what the rows before it gave.
    if (!error.reason.isEmpty())
        plan.error(QStringLiteral("%1:%2: %3").arg(fileName).arg(error.line).arg(error.reason));
    // Another tracker's rows come in date order whatever the file's order; Vantrel's own keep the
    // order of the log they were exported from.
    if (reading && plan.ok())
        plan.reordered = putInDateOrder(plan.newEntries, plan.newExtras);
    if (const FileStatus read = skipEntriesInLog(plan); !read.ok())
        plan.error(read.error);
    if (layout && layout->carColumn)
        chooseCar(plan, fileName, options, rows.carRows);
    if (!plan.ok()) {
        plan.newEntries.clear();
        plan.newExtras.clear();
    } else {
        placeAgainstLog(plan);
    }
    return plan;
}

} // namespace

QString importFormatName(ImportFormat format) {
    switch (format) {
    case ImportFormat::Vantrel:
        return QStringLiteral("Vantrel CSV");
    case ImportFormat::Fuelly:
        return QStringLiteral("Fuelly fuel-ups");
    case ImportFormat::LubeLoggerFuel:
        return QStringLiteral("LubeLogger fuel");
    case ImportFormat::LubeLoggerService:
        return QStringLiteral("LubeLogger service/repairs");
    case ImportFormat::Fuelio:
        return QStringLiteral("Fuelio backup");
    case ImportFormat::Drivvo:
        return QStringLiteral("Drivvo");
    case ImportFormat::Spritmonitor:
        return QStringLiteral("Spritmonitor fuelings");
    case ImportFormat::Mapped:
        return QStringLiteral("CSV read by a column map");
    }
    return {};
}

void ImportTally::error(const QString& message) {
    if (errors.size() < ImportMessageLimit)
        errors.append(message);
    ++errorCount;
}

void ImportTally::warning(const QString& message) {
    if (warnings.size() < ImportMessageLimit)
        warnings.append(message);
    ++warningCount;
}

void ImportTally::add(const ImportTally& other) {
    found += other.found;
    skipped += other.skipped;
    cutTexts += other.cutTexts;
    replacedCharacters += other.replacedCharacters;
    partialFillUps += other.partialFillUps;
    warnings += other.warnings.mid(0, ImportMessageLimit - warnings.size());
    warningCount += other.warningCount;
    errors += other.errors.mid(0, ImportMessageLimit - errors.size());
    errorCount += other.errorCount;
}

ImportedExtrasCounts importedExtrasCounts(const ImportPlan& plan) {
    ImportedExtrasCounts counts;
    for (const EntryExtras& extras : plan.newExtras) {
        counts.partial += extras.fill == FillMark::Partial ? 1 : 0;
        counts.missed += extras.fill == FillMark::Missed ? 1 : 0;
        counts.notes += extras.note.isEmpty() ? 0 : 1;
        counts.tagged += extras.tags.isEmpty() ? 0 : 1;
    }
    return counts;
}

qint64 ImportPlan::toAdd() const {
    return newEntries.count();
}

ImportPlan planImportText(const QString& vehicleName, QByteArrayView text, const QString& fileName,
                          const ImportOptions& options, qsizetype blockBytes) {
    QByteArray bytes = QByteArray::fromRawData(text.data(), text.size());
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return planImportIn(vehicleName, buffer, fileName, options, blockBytes);
}

ImportPlan planImport(const QString& vehicleName, QIODevice& in, const QString& fileName,
                      const ImportOptions& options) {
    return planImportIn(vehicleName, in, fileName, options, CsvReadBlock);
}

QString openImportFile(QFile& file, const QString& path) {
    // Opened without waiting, so that a pipe no one writes to is refused rather than waited on.
    const int fd = os::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return reasonOf(errno);
    struct stat status {};
    if (os::fstat(fd, &status) != 0) {
        const int error = errno;
        os::close(fd);
        return reasonOf(error);
    }
    if (!S_ISREG(status.st_mode)) {
        os::close(fd);
        return notAFile(status.st_mode);
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        os::close(fd);
        return file.errorString();
    }
    return {};
}

ImportPlan planImportFile(const QString& vehicleName, const QString& path,
                          const ImportOptions& options) {
    QFile file;
    if (const QString reason = openImportFile(file, path); !reason.isEmpty())
        return unread(vehicleName, path, reason);
    return planImport(vehicleName, file, path, options);
}

QStringList importReport(const ImportPlan& plan) {
    QStringList lines;
    QStringList reading = readingReport(plan.reading);
    // Units that the file does not name are said first.
    if (plan.reading.unitsFrom == FileReading::From::Assumed)
        lines.append(reading.takeFirst());
    if (plan.format)
        lines.append(QStringLiteral("Format: %1").arg(importFormatName(*plan.format)));
    lines += reading;
    lines.append(QStringLiteral("Rows found: %1").arg(plan.found));
    lines.append(QStringLiteral("Entries to add: %1").arg(plan.toAdd()));
    lines.append(QStringLiteral("Rows skipped as already in the log: %1").arg(plan.skipped));
    if (plan.cutTexts > 0)
        lines.append(QStringLiteral("Texts cut to fit their field: %1").arg(plan.cutTexts));
    if (plan.replacedCharacters > 0)
        lines.append(QStringLiteral("Characters stored as \"?\": %1").arg(plan.replacedCharacters));
    const ImportedExtrasCounts extras = importedExtrasCounts(plan);
    const std::pair<const char*, qint64> kept[] = {
        {"Fill-ups marked partial: %1", extras.partial},
        {"Fill-ups marked missed: %1", extras.missed},
        {"Entries with a note: %1", extras.notes},
        {"Entries with tags: %1", extras.tagged},
    };
    for (const auto& [text, count] : kept) {
        if (count > 0)
            lines.append(QString::fromLatin1(text).arg(count));
    }
    if (!plan.convertedFrom.isEmpty())
        lines.append(
            QStringLiteral("Converted to miles and US gallons from: %1").arg(plan.convertedFrom));
    if (plan.otherCarRows > 0)
        lines.append(QStringLiteral("Rows of other cars left out: %1").arg(plan.otherCarRows));
    if (!plan.ignoredColumns.isEmpty())
        lines.append(QStringLiteral("Columns not used: %1")
                         .arg(plan.ignoredColumns.join(QStringLiteral(", "))));
    if (plan.reordered)
        lines.append(QStringLiteral("Entries put in date order: the file's rows are in another "
                                    "order"));
    if (plan.beforeLogsNewest > 0)
        lines.append(QStringLiteral("Entries dated before the log's newest entry: %1")
                         .arg(plan.beforeLogsNewest));
    if (plan.likelyPurchaseOdometer)
        lines.append(QStringLiteral("Warning: the vehicle's purchase odometer is blank, so its "
                                    "summary counts miles from 0; the lowest reading in the file, "
                                    "%1, is likely its value")
                         .arg(double(*plan.likelyPurchaseOdometer)));
    return lines;
}

} // namespace vantrel
