#include "interchange/LogExport.h"

#include "extras/PlacedExtras.h"
#include "interchange/EntryJson.h"
#include "interchange/ExtrasColumns.h"
#include "interchange/LogColumns.h"
#include "interchange/LogEntries.h"
#include "interchange/ReminderJson.h"
#include "records/FileNames.h"
#include "records/RecordCount.h"
#include "records/ServiceLog.h"
#include "records/VehicleRecord.h"
#include "summary/SummaryText.h"

#include <QDir>
#include <QFileDevice>
#include <QJsonDocument>
#include <QThread>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <future>
#include <optional>
#include <vector>

namespace vantrel {

namespace {

// The output gathered before it is written: about a megabyte.
constexpr qsizetype OutputBlock = 1 << 20;
// Entries read and formatted at a time: about 6.5 megabytes of them.
constexpr qint64 ExportBlockEntries = 65536;

FileStatus failure(const char* verb, const QString& name, const QString& reason) {
    return {QStringLiteral("Cannot %1 %2: %3").arg(QLatin1String(verb), name, reason)};
}

QString outputName(const QIODevice& out) {
    const auto* file = qobject_cast<const QFileDevice*>(&out);
    return file != nullptr && !file->fileName().isEmpty() ? file->fileName()
                                                          : QStringLiteral("the output");
}

// Output gathered in a buffer and written to the device a block at a time.
class BlockWriter {
  public:
    // The most one row of CSV or one entry of JSON can take.
    static constexpr qsizetype RowRoom = 64 * 1024;

    explicit BlockWriter(QIODevice& device)
        : device_(device), buffer_(OutputBlock + RowRoom, '\0') {}

    // Where the next bytes go; there is room for RowRoom of them.
    char* end() { return buffer_.data() + used_; }
    // Takes the bytes written up to `end`, writing the block out once it is full.
    FileStatus advance(char* end) {
        used_ = end - buffer_.data();
        return used_ >= OutputBlock ? flush() : FileStatus{};
    }
    FileStatus append(QByteArrayView bytes) {
        if (bytes.size() > RowRoom) {
            if (FileStatus flushed = flush(); !flushed.ok())
                return flushed;
            if (device_.write(bytes.data(), bytes.size()) != bytes.size())
                return failure("write", outputName(device_), device_.errorString());
            return {};
        }
        std::memcpy(end(), bytes.data(), bytes.size());
        return advance(end() + bytes.size());
    }

    FileStatus flush() {
        if (used_ == 0)
            return {};
        if (device_.write(buffer_.constData(), used_) != used_)
            return failure("write", outputName(device_), device_.errorString());
        used_ = 0;
        return {};
    }

  private:
    QIODevice& device_;
    QByteArray buffer_;
    qsizetype used_ = 0;
};

// The text of a run of entries (102 bytes each), the first of them entry `first` (from 1).
using SliceFormat = std::function<QByteArray(const char* records, qsizetype count, qint64 first)>;

// Formats every entry of the log of `vehicleName` and hands the texts to `put`, in order. The
// entries are read a large block at a time, and each block is formatted in slices, one thread a
// slice, this thread taking the last; the texts of a block are handed to `put` on a thread of
// their own while the next block is read and formatted.
FileStatus writeEntries(const QString& vehicleName, const SliceFormat& format,
                        const std::function<FileStatus(QByteArrayView)>& put) {
    const QString logName = resolveName(serviceFileName(vehicleName));
    const qint64 count = countRecords(files::length(logName), ServiceRecordLength);
    qint64 blockFirst = 1;
    const int threads = std::clamp(QThread::idealThreadCount(), 1, 8);
    std::future<FileStatus> writing;
    const auto written = [&writing] { return writing.valid() ? writing.get() : FileStatus{}; };
    const FileStatus status =
        forEachLogBlock(logName, count, ExportBlockEntries, [&](QByteArrayView block) {
            const qsizetype entries = block.size() / ServiceRecordLength;
            const qsizetype perSlice = std::max<qsizetype>(1024, (entries + threads - 1) / threads);
            std::vector<std::future<QByteArray>> others;
            qsizetype first = 0;
            for (; first + perSlice < entries; first += perSlice)
                others.push_back(std::async(std::launch::async, format,
                                            block.data() + first * ServiceRecordLength, perSlice,
                                            blockFirst + first));
            QByteArray last = format(block.data() + first * ServiceRecordLength, entries - first,
                                     blockFirst + first);
            blockFirst += entries;
            std::vector<QByteArray> texts;
            for (std::future<QByteArray>& other : others)
                texts.push_back(other.get());
            texts.push_back(std::move(last));
            if (FileStatus before = written(); !before.ok())
                return before;
            writing = std::async(std::launch::async, [&put, texts = std::move(texts)] {
                for (const QByteArray& text : texts) {
                    if (FileStatus putStatus = put(text); !putStatus.ok())
                        return putStatus;
                }
                return FileStatus{};
            });
            return FileStatus{};
        });
    const FileStatus lastWritten = written();
    return status.ok() ? lastWritten : status;
}

bool needsQuotes(const char* begin, const char* end) {
    if (begin == end)
        return false;
    if (*begin == ' ' || *begin == '\t' || end[-1] == ' ' || end[-1] == '\t')
        return true;
    for (const char* c = begin; c != end; ++c) {
        if (*c == ',' || *c == '"' || *c == '\r' || *c == '\n')
            return true;
    }
    return false;
}

// Writes a text field of a CSV line by RFC 4180: in double quotes, each one doubled, when it
// needs them; else as it is.
char* writeCsvText(char* out, const LogColumn& column, const char* record) {
    char text[MaxColumnText];
    const char* end = writeColumnText(text, column, record);
    if (!needsQuotes(text, end)) {
        std::memcpy(out, text, end - text);
        return out + (end - text);
    }
    *out++ = '"';
    for (const char* c = text; c != end; ++c) {
        if (*c == '"')
            *out++ = '"';
        *out++ = *c;
    }
    *out++ = '"';
    return out;
}

// The most one CSV row can take: every text quoted with all its characters doubled, and the
// fill's word.
constexpr qsizetype MaxCsvRow = int(LogColumnCount) * (2 * MaxColumnText + 3) + 16;

// Writes `text` as a CSV field by RFC 4180, as writeCsvText does; `out` has room for twice its
// bytes and two.
char* writeCsvField(char* out, const QByteArray& text) {
    const char* begin = text.constData();
    const char* end = begin + text.size();
    if (!needsQuotes(begin, end)) {
        std::memcpy(out, begin, text.size());
        return out + text.size();
    }
    *out++ = '"';
    for (const char* c = begin; c != end; ++c) {
        if (*c == '"')
            *out++ = '"';
        *out++ = *c;
    }
    *out++ = '"';
    return out;
}

// The CSV rows of a run of entries, the first of them entry `first`, with their extras; with
// `known` unset (a database that cannot be read) the three cells are left empty.
QByteArray csvRows(const char* records, qsizetype count, qint64 first, const ExtrasByEntry& extras,
                   bool known) {
    auto [carried, carriedEnd] = extras.range(first, count);
    // The note and tags of each entry that has them, in UTF-8.
    std::vector<std::pair<QByteArray, QByteArray>> texts;
    qsizetype room = count * MaxCsvRow;
    for (const EntryExtras* e = carried; e != carriedEnd; ++e) {
        texts.emplace_back(e->note.toUtf8(), tagsText(e->tags).toUtf8());
        room += 2 * (texts.back().first.size() + texts.back().second.size()) + 4;
    }
    QByteArray rows(room, Qt::Uninitialized);
    char* end = rows.data();
    auto text = texts.begin();
    qint64 number = first;
    for (const char* record = records; record != records + count * ServiceRecordLength;
         record += ServiceRecordLength, ++number) {
        for (const LogColumn& column : logColumns()) {
            end = column.kind == ColumnKind::Text ? writeCsvText(end, column, record)
                                                  : writeColumnText(end, column, record);
            *end++ = ',';
        }
        const bool has = carried != carriedEnd && carried->number == number;
        const QByteArrayView fill = known ? fillWord(has ? carried->fill : FillMark::Full) : "";
        std::memcpy(end, fill.constData(), fill.size());
        end += fill.size();
        *end++ = ',';
        if (has) {
            end = writeCsvField(end, text->first);
            *end++ = ',';
            end = writeCsvField(end, text->second);
            ++carried;
            ++text;
        } else {
            *end++ = ',';
        }
        *end++ = '\r';
        *end++ = '\n';
    }
    rows.truncate(end - rows.data());
    return rows;
}

// The extras of the vehicle's entries as they sit on its log now, or nothing when the database
// cannot be read: the entries go without them, and the warning says so.
std::optional<ExtrasByEntry> readExtras(const QString& vehicleName, QString& warning) {
    PlacedExtras placed = readPlacedExtras(QDir::currentPath(), vehicleName,
                                           resolveName(serviceFileName(vehicleName)));
    if (!placed.status.ok()) {
        warning = placed.status.error + QStringLiteral(". The entries were exported without their "
                                                       "fill marks, notes and tags.");
        return std::nullopt;
    }
    return ExtrasByEntry(std::move(placed.entries));
}

ExportStatus exportCsv(const QString& vehicleName, QIODevice& device) {
    ExportStatus result;
    const std::optional<ExtrasByEntry> extras = readExtras(vehicleName, result.extrasWarning);
    BlockWriter out(device);
    QByteArray header;
    for (const char* name : logColumnNames())
        header += QByteArray(name) + ',';
    for (const char* name : extrasColumnNames())
        header += QByteArray(name) + (name == extrasColumnNames().back() ? "\r\n" : ",");
    FileStatus status = out.append(header);
    if (status.ok())
        status = writeEntries(
            vehicleName,
            [&extras](const char* records, qsizetype count, qint64 first) {
                static const ExtrasByEntry none;
                return csvRows(records, count, first, extras ? *extras : none, extras.has_value());
            },
            [&out](QByteArrayView rows) { return out.append(rows); });
    if (status.ok())
        status = out.flush();
    static_cast<FileStatus&>(result) = status;
    return result;
}

// A single as a JSON number whose shortest text is the single's shortest text; null when it is
// no finite number, which JSON cannot hold.
QJsonValue jsonNumber(float value) {
    return std::isfinite(value) ? QJsonValue(shortestValue(value)) : QJsonValue(QJsonValue::Null);
}

QJsonValue jsonNumber(const std::optional<float>& value) {
    return value ? jsonNumber(*value) : QJsonValue(QJsonValue::Null);
}

FileStatus readVehicle(const QString& vehicleName, VehicleRecord& vehicle) {
    const QString name = resolveName(vehicleName);
    if (!fileExists(name))
        return failure("read", name, QString::fromLocal8Bit(std::strerror(ENOENT)));
    QByteArray bytes;
    FileStatus status =
        readBlocks(name, VehicleRecordLength, VehicleRecordLength, [&bytes](QByteArrayView block) {
            bytes = block.toByteArray();
            return FileStatus{};
        });
    vehicle = decodeVehicle(bytes);
    return status;
}

// The vehicle record as a JSON object: "Name", then the 35 fields under their names.
QJsonObject vehicleJson(const QString& vehicleName, const VehicleRecord& vehicle) {
    QJsonObject object;
    object.insert(QStringLiteral("Name"), vehicleName);
    for (const VehicleField& field : vehicleFields())
        object.insert(QLatin1String(field.name), vehicle.*field.member);
    return object;
}

QByteArray compact(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The JSON document, written a piece at a time so that a long log never has to be held whole:
// {"vehicle": {...}, "summary": {...}, "entries": [ one entry a line ]}, and "reminders": [ one a
// line ] when the vehicle has any.
ExportStatus exportJson(const QString& vehicleName, QIODevice& device) {
    ExportStatus result;
    VehicleRecord vehicle;
    if (FileStatus read = readVehicle(vehicleName, vehicle); !read.ok()) {
        static_cast<FileStatus&>(result) = read;
        return result;
    }
    const ExpenseSummary summary = summarizeVehicle(vehicleName);
    if (!summary.status.ok()) {
        static_cast<FileStatus&>(result) = summary.status;
        return result;
    }
    const std::optional<ExtrasByEntry> extras = readExtras(vehicleName, result.extrasWarning);

    BlockWriter out(device);
    FileStatus status =
        out.append("{\n\"vehicle\": " + compact(vehicleJson(vehicleName, vehicle)) +
                   ",\n\"summary\": " + compact(summaryJson(summary)) + ",\n\"entries\": [");
    // Each entry follows ",\n"; the first comma of all is left out. Without the database's
    // extras the entries hold the record's columns alone, as `entry --json` shows them then.
    const SliceFormat entries = [&extras](const char* records, qsizetype count, qint64 first) {
        if (!extras) {
            QByteArray text(count * (maxEntryJson() + 2), Qt::Uninitialized);
            char* end = text.data();
            for (qsizetype i = 0; i < count; ++i) {
                *end++ = ',';
                *end++ = '\n';
                end = writeEntryJson(end, records + i * ServiceRecordLength);
            }
            text.truncate(end - text.data());
            return text;
        }
        const auto [carried, carriedEnd] = extras->range(first, count);
        const EntryExtras none;
        qsizetype room = count * (maxEntryJson(none) + 2);
        for (const EntryExtras* e = carried; e != carriedEnd; ++e)
            room += maxEntryJson(*e);
        QByteArray text(room, Qt::Uninitialized);
        char* end = text.data();
        const EntryExtras* next = carried;
        for (qsizetype i = 0; i < count; ++i) {
            *end++ = ',';
            *end++ = '\n';
            const bool has = next != carriedEnd && next->number == first + i;
            end = writeEntryJson(end, records + i * ServiceRecordLength, has ? *next : none);
            next += has ? 1 : 0;
        }
        text.truncate(end - text.data());
        return text;
    };
    bool first = true;
    if (status.ok())
        status = writeEntries(vehicleName, entries, [&](QByteArrayView text) {
            const bool leaveOutComma = first && !text.isEmpty();
            first = first && text.isEmpty();
            return out.append(leaveOutComma ? text.sliced(1) : text);
        });
    // The vehicle's reminders, when it has any, follow the entries: a member more, which readers
    // of the entries alone pass over.
    const QByteArray reminders =
        status.ok() ? remindersJson(vehicleName, result.extrasWarning) : QByteArray();
    if (status.ok())
        status = out.append(reminders.isEmpty()
                                ? QByteArray("\n]\n}\n")
                                : "\n],\n\"reminders\": [" + reminders.sliced(1) + "\n]\n}\n");
    if (status.ok())
        status = out.flush();
    static_cast<FileStatus&>(result) = status;
    return result;
}

} // namespace

ExportStatus exportServiceLog(const QString& vehicleName, ExportFormat format, QIODevice& out) {
    return format == ExportFormat::Csv ? exportCsv(vehicleName, out) : exportJson(vehicleName, out);
}

QJsonObject summaryJson(const ExpenseSummary& summary) {
    QJsonObject figures;
    const std::pair<const char*, float> singles[] = {
        {"PurchaseOdometer", summary.PurchaseOdometer},
        {"HighOdometer", summary.HighOdometer},
        {"MilesDriven", summary.MilesDriven},
        {"TotalGallons", summary.TotalGallons},
        {"FuelCost", summary.FuelCost},
        {"OilCost", summary.OilCost},
        {"OilFilter", summary.OilFilter},
        {"FuelFilter", summary.FuelFilter},
        {"AirFilter", summary.AirFilter},
        {"Lube", summary.Lube},
        {"Fluid", summary.Fluid},
        {"Coolant", summary.Coolant},
        {"Warranty", summary.Warranty},
        {"NonWarranty", summary.NonWarranty},
        {"Other", summary.Other},
        {"TotalCost", summary.TotalCost},
    };
    for (const auto& [name, value] : singles)
        figures.insert(QLatin1String(name), jsonNumber(value));
    figures.insert(QStringLiteral("TotalQuarts"), summary.TotalQuarts);
    figures.insert(QStringLiteral("MPG"), jsonNumber(summary.MPG));
    figures.insert(QStringLiteral("MPQ"), jsonNumber(summary.MPQ));
    figures.insert(QStringLiteral("CostPerMile"), jsonNumber(summary.CostPerMile));

    QJsonObject texts;
    for (const SummaryLabelText& label : summaryLabelTexts(summary))
        texts.insert(QLatin1String(label.label),
                     label.text ? QJsonValue(*label.text) : QJsonValue(QJsonValue::Null));
    texts.insert(QStringLiteral("Label11"), milesDrivenText(summary));
    texts.insert(QStringLiteral("Label18"), totalMilesText(summary));

    QJsonObject object;
    object.insert(QStringLiteral("figures"), figures);
    object.insert(QStringLiteral("texts"), texts);
    return object;
}

} // namespace vantrel
