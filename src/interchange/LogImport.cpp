#include "interchange/LogImport.h"

#include "interchange/CsvReader.h"
#include "interchange/ImportRows.h"
#include "interchange/LogEntries.h"
#include "records/FileNames.h"
#include "records/Os.h"
#include "records/RecordCount.h"
#include "records/ServiceLog.h"
#include "records/ServiceRecord.h"

#include <QFile>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <future>
#include <numeric>
#include <optional>
#include <type_traits>
#include <vector>

namespace vantrel {

namespace {

// Files smaller than this are read on one thread.
constexpr qsizetype PartBytes = 256 * 1024;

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

// `work` done on each of `parts` side by side, the last on this thread, and the results in order.
template <typename Part, typename Work>
auto onEachPart(const std::vector<Part>& parts, const Work& work) {
    using Result = std::invoke_result_t<const Work&, const Part&>;
    std::vector<std::future<Result>> others;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i)
        others.push_back(std::async(std::launch::async, work, std::cref(parts[i])));
    std::vector<Result> results;
    results.reserve(parts.size());
    std::optional<Result> last;
    if (!parts.empty())
        last = work(parts.back());
    for (std::future<Result>& other : others)
        results.push_back(other.get());
    if (last)
        results.push_back(std::move(*last));
    return results;
}

// Joins the results of the parts in their order; a part that ended at broken CSV is the last.
// The entries of each part were written at `places[i]` in plan.newEntries; they are moved
// together, each part after the one before.
void join(ImportPlan& plan, const std::vector<RowsResult>& results,
          const std::vector<qsizetype>& places, CarRows& carRows) {
    qsizetype size = 0;
    for (std::size_t i = 0; i < results.size(); ++i) {
        const RowsResult& result = results[i];
        const qsizetype bytes = result.added * ServiceRecordLength;
        if (places[i] != size && bytes > 0)
            std::memmove(plan.newEntries.data() + size, plan.newEntries.constData() + places[i],
                         size_t(bytes));
        size += bytes;
        plan.add(result);
        for (const auto& [car, rows] : result.carRows)
            addCarRows(carRows, car, rows);
        if (result.brokenCsv)
            break;
    }
    plan.newEntries.truncate(size);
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

// The number of parts a text of `size` bytes is read in, one thread a part: two for each
// processor, so that a processor kept busy by other programs holds back a smaller part.
int partsFor(qint64 size) {
    const int threads = std::clamp(2 * QThread::idealThreadCount(), 1, 16);
    return int(std::clamp<qint64>(size / PartBytes, 1, threads));
}

// Reads the `size` bytes of the file `fd` into `text` in `parts` pieces side by side; false when
// it holds fewer or could not be read.
bool readSideBySide(int fd, qint64 size, int parts, QByteArray& text) {
    text = QByteArray(size, Qt::Uninitialized);
    char* const into = text.data();
    const qint64 step = size / parts + 1;
    std::vector<qint64> starts;
    for (qint64 start = 0; start < size; start += step)
        starts.push_back(start);
    const std::vector<bool> read = onEachPart(starts, [&](qint64 start) {
        const qint64 bytes = std::min(step, size - start);
        return os::readUpTo(fd, into + start, size_t(bytes), off_t(start)) == bytes;
    });
    return std::all_of(read.begin(), read.end(), [](bool whole) { return whole; });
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

qint64 ImportPlan::toAdd() const {
    return newEntries.size() / ServiceRecordLength;
}

ImportPlan planImportText(const QString& vehicleName, QByteArrayView text, const QString& fileName,
                          const ImportOptions& options, int parts) {
    ImportPlan plan;
    plan.vehicleName = vehicleName;
    plan.logName = resolveName(serviceFileName(vehicleName));
    plan.logLength = files::length(plan.logName);
    plan.logEntries = countRecords(plan.logLength, ServiceRecordLength);
    EntryKeys existing;
    if (FileStatus read = forEachLogEntry(plan.logName, plan.logEntries,
                                          [&existing](const char* record) {
                                              existing.insert(keyOf(record));
                                              return FileStatus{};
                                          });
        !read.ok()) {
        plan.error(read.error);
        return plan;
    }

    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    std::optional<ImportLayout> layout;
    bool sawHeader = false;
    const CsvRun header = parseCsv(text, 1, [&](const CsvRow& row) {
        sawHeader = true;
        layout = layoutOf(row);
        return false;
    });
    if (!header.error.reason.isEmpty()) {
        plan.error(QStringLiteral("%1:%2: %3")
                       .arg(fileName)
                       .arg(header.error.line)
                       .arg(header.error.reason));
        return plan;
    }
    if (!sawHeader) {
        fileError(plan, fileName, QStringLiteral("the file is empty"));
        return plan;
    }
    if (!layout) {
        fileError(plan, fileName,
                  QStringLiteral("the header row is of no format that can be imported; the "
                                 "formats are: %1")
                      .arg(knownFormats()));
        return plan;
    }
    plan.format = layout->format->format;
    plan.ignoredColumns = layout->ignored;

    // The parts are read side by side twice: first for their line breaks, which give the line
    // each begins on and the room for its entries, then for their rows. Each part writes its
    // entries at its own place in the plan; this thread reads the last part.
    const std::vector<QByteArrayView> runs = splitCsv(text.sliced(header.end), std::max(parts, 1));
    const std::vector<CsvBreaks> breaks = onEachPart(runs, breaksOf);
    std::vector<CsvPart> pieces;
    std::vector<qsizetype> places;
    qint64 line = header.nextLine;
    qsizetype room = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        pieces.push_back({runs[i], line});
        places.push_back(room);
        line += breaks[i].lineFeeds;
        room += breaks[i].mostRows * ServiceRecordLength;
    }
    plan.newEntries = QByteArray(room, Qt::Uninitialized);
    const RowContext context{fileName, *layout, existing, options.car};
    char* const out = plan.newEntries.data();
    std::vector<std::size_t> indexes(pieces.size());
    std::iota(indexes.begin(), indexes.end(), std::size_t(0));
    const std::vector<RowsResult> results = onEachPart(
        indexes, [&](std::size_t i) { return convertRows(context, pieces[i], out + places[i]); });

    CarRows carRows;
    join(plan, results, places, carRows);
    if (layout->carColumn)
        chooseCar(plan, fileName, options, carRows);
    if (!plan.ok())
        plan.newEntries.clear();
    return plan;
}

ImportPlan planImport(const QString& vehicleName, QIODevice& in, const QString& fileName,
                      const ImportOptions& options) {
    QByteArray text;
    // A regular file is read a part a thread; one that changes meanwhile is read again whole.
    const auto* file = qobject_cast<QFileDevice*>(&in);
    const bool readInParts =
        file && !file->isSequential() && file->pos() == 0 &&
        readSideBySide(file->handle(), file->size(), partsFor(file->size()), text);
    if (!readInParts) {
        if (const QString error = readAllOf(in, text); !error.isEmpty())
            return unread(vehicleName, fileName, error);
    }
    return planImportText(vehicleName, text, fileName, options, partsFor(text.size()));
}

ImportPlan planImportFile(const QString& vehicleName, const QString& path,
                          const ImportOptions& options) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return unread(vehicleName, path, file.errorString());
    return planImport(vehicleName, file, path, options);
}

QStringList importReport(const ImportPlan& plan) {
    QStringList lines;
    if (plan.format)
        lines.append(QStringLiteral("Format: %1").arg(importFormatName(*plan.format)));
    lines.append(QStringLiteral("Rows found: %1").arg(plan.found));
    lines.append(QStringLiteral("Entries to add: %1").arg(plan.toAdd()));
    lines.append(QStringLiteral("Rows skipped as already in the log: %1").arg(plan.skipped));
    if (plan.cutTexts > 0)
        lines.append(QStringLiteral("Texts cut to fit their field: %1").arg(plan.cutTexts));
    if (plan.replacedCharacters > 0)
        lines.append(QStringLiteral("Characters stored as \"?\": %1").arg(plan.replacedCharacters));
    if (plan.partialFillUps > 0)
        lines.append(QStringLiteral("Partial fill-ups taken as ordinary entries (the log has no "
                                    "room for the mark): %1")
                         .arg(plan.partialFillUps));
    if (plan.otherCarRows > 0)
        lines.append(QStringLiteral("Rows of other cars left out: %1").arg(plan.otherCarRows));
    if (!plan.ignoredColumns.isEmpty())
        lines.append(QStringLiteral("Columns not used: %1")
                         .arg(plan.ignoredColumns.join(QStringLiteral(", "))));
    return lines;
}

} // namespace vantrel
