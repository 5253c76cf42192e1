#include "interchange/LogImport.h"

#include "interchange/CellValues.h"
#include "interchange/CsvReader.h"
#include "interchange/ImportFormats.h"
#include "interchange/LogColumns.h"
#include "interchange/LogEntries.h"
#include "records/FileNames.h"
#include "records/RecordCount.h"
#include "records/ServiceLog.h"
#include "records/ServiceRecord.h"

#include <QFile>
#include <QtEndian>

#include <array>
#include <cstring>
#include <unordered_set>
#include <vector>

namespace vantrel {

namespace {

constexpr int TextsLength = 48; // the three texts at the start of an entry
constexpr int GallonsOffset = 48;
constexpr int PricePerGallonOffset = 52;
constexpr int OtherOffset = 98;
constexpr int OdometerOffset = 94;

// What makes an entry the same as another for the duplicate rule: date, odometer and gallons.
struct EntryKey {
    std::array<char, 8> date;
    float odometer;
    float gallons;
    bool operator==(const EntryKey&) const = default;
};

struct EntryKeyHash {
    std::size_t operator()(const EntryKey& key) const {
        // Equal singles hash alike: 0 and -0 are the same reading.
        return qHashBits(key.date.data(), key.date.size()) ^ qHash(key.odometer + 0.0f) * 31 ^
               qHash(key.gallons + 0.0f);
    }
};

EntryKey keyOf(const char* record) {
    EntryKey key{{}, singleAt(record, OdometerOffset), singleAt(record, GallonsOffset)};
    std::memcpy(key.date.data(), record, key.date.size());
    return key;
}

void putSingle(char* record, int offset, float value) {
    quint32 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian(bits, record + offset);
}

QString header(const FormatColumns& format) {
    QStringList names;
    for (const ImportColumn& column : format.columns)
        names.append(QLatin1String(column.name));
    return names.join(u',');
}

// The work of planImport: the header row chooses the format and places its columns, then each
// row becomes an entry or an error.
class Planner {
  public:
    Planner(ImportPlan& plan, const QString& fileName, const ImportOptions& options)
        : plan_(plan), fileName_(fileName), options_(options) {}

    FileStatus readLog() {
        plan_.logName = resolveName(serviceFileName(plan_.vehicleName));
        plan_.logLength = files::length(plan_.logName);
        plan_.logEntries = countRecords(plan_.logLength, ServiceRecordLength);
        return forEachLogEntry(plan_.logName, plan_.logEntries, [this](const char* record) {
            existing_.insert(keyOf(record));
            return FileStatus{};
        });
    }

    bool take(const CsvRow& row) {
        if (!format_)
            return takeHeader(row);
        takeRow(row);
        return true;
    }

    void fileError(const QString& reason) {
        error(QStringLiteral("%1: %2").arg(fileName_, reason));
    }

    // A reason for line `line` of the file, or for the file as a whole when the line is 0.
    void lineError(qint64 line, const QString& reason) {
        if (line == 0)
            fileError(reason);
        else
            error(QStringLiteral("%1:%2: %3").arg(fileName_).arg(line).arg(reason));
    }

    void finish() {
        if (!format_ && plan_.errorCount == 0)
            fileError(QStringLiteral("the file is empty"));
        if (plan_.format == ImportFormat::Fuelly)
            finishCars();
        if (!plan_.ok())
            plan_.newEntries.clear();
    }

  private:
    struct Placed {
        qsizetype index;
        const ImportColumn* column;
    };

    void error(const QString& message) {
        if (plan_.errors.size() < ImportMessageLimit)
            plan_.errors.append(message);
        ++plan_.errorCount;
    }

    void warning(const QString& message) {
        if (plan_.warnings.size() < ImportMessageLimit)
            plan_.warnings.append(message);
        ++plan_.warningCount;
    }

    QString at(const CsvRow& row, qsizetype index) const {
        return QStringLiteral("%1:%2: column %3: ")
            .arg(fileName_)
            .arg(row.lines[index])
            .arg(headerNames_[index]);
    }

    bool takeHeader(const CsvRow& row) {
        for (const QByteArrayView field : row.fields)
            headerNames_.append(QString::fromUtf8(field).trimmed());
        for (const FormatColumns& format : importFormats()) {
            if (placeColumns(format)) {
                format_ = &format;
                plan_.format = format.format;
                break;
            }
        }
        if (!format_) {
            QStringList known;
            for (const FormatColumns& format : importFormats())
                known.append(
                    QStringLiteral("%1 (%2)").arg(importFormatName(format.format), header(format)));
            fileError(QStringLiteral("the header row is of no format that can be imported; "
                                     "the formats are: %1")
                          .arg(known.join(QStringLiteral("; "))));
            return false;
        }
        for (qsizetype i = 0; i < headerNames_.size(); ++i) {
            if (!known_[i] && !headerNames_[i].isEmpty())
                plan_.ignoredColumns.append(headerNames_[i]);
        }
        return true;
    }

    // Places every column of `format` in the header, which must hold each one once.
    bool placeColumns(const FormatColumns& format) {
        placed_.clear();
        known_.assign(headerNames_.size(), false);
        for (const ImportColumn& column : format.columns) {
            const QString name = QLatin1String(column.name);
            qsizetype found = -1;
            for (qsizetype i = 0; i < headerNames_.size(); ++i) {
                if (headerNames_[i].compare(name, Qt::CaseInsensitive) == 0) {
                    if (found >= 0)
                        return false;
                    found = i;
                }
            }
            if (found < 0 && !column.optional)
                return false;
            if (found >= 0) {
                known_[found] = true;
                placed_.push_back({found, &column});
            }
        }
        return true;
    }

    void takeRow(const CsvRow& row) {
        bool blank = true;
        for (const QByteArrayView field : row.fields)
            blank = blank && field.trimmed().isEmpty();
        if (blank)
            return;
        if (row.fields.size() != std::size_t(headerNames_.size())) {
            error(QStringLiteral("%1:%2: the row has %3 fields where the header has %4")
                      .arg(fileName_)
                      .arg(row.line())
                      .arg(row.fields.size())
                      .arg(headerNames_.size()));
            return;
        }
        if (!isCarTaken(row))
            return;
        ++plan_.found;

        char record[ServiceRecordLength];
        std::memset(record, ' ', TextsLength);
        std::memset(record + TextsLength, 0, ServiceRecordLength - TextsLength);
        const qint64 errorsBefore = plan_.errorCount;
        std::optional<float> fuelCost;
        bool partial = false;
        QString reason;
        for (const Placed& placed : placed_) {
            const ImportColumn& column = *placed.column;
            const QByteArrayView cell = row.fields[placed.index];
            switch (column.role) {
            case ColumnRole::Dropped:
            case ColumnRole::Car:
                break;
            case ColumnRole::StoredText:
                putText(row, placed.index, column, cell, record);
                break;
            case ColumnRole::Date:
                if (const auto date = readDateCell(cell, reason))
                    std::memcpy(record + column.offset, date->constData(), 8);
                else
                    error(at(row, placed.index) + reason);
                break;
            case ColumnRole::Number:
                if (const auto number = readNumberCell(cell, reason))
                    putSingle(record, column.offset, *number);
                else
                    error(at(row, placed.index) + reason);
                break;
            case ColumnRole::Whole:
                if (const auto whole = readWholeCell(cell, reason))
                    qToLittleEndian(*whole, record + column.offset);
                else
                    error(at(row, placed.index) + reason);
                break;
            case ColumnRole::FuelCost:
                fuelCost = readNumberCell(cell, reason);
                if (!fuelCost)
                    error(at(row, placed.index) + reason);
                break;
            case ColumnRole::PartialFlag:
                partial = partial || readFlagCell(cell) == true;
                break;
            case ColumnRole::FullFlag:
                partial = partial || readFlagCell(cell) == false;
                break;
            }
        }
        if (fuelCost)
            putFuelCost(record, *fuelCost);
        if (plan_.errorCount != errorsBefore)
            return;
        plan_.partialFillUps += partial ? 1 : 0;
        if (!existing_.empty() && existing_.count(keyOf(record)) != 0) {
            ++plan_.skipped;
            return;
        }
        plan_.newEntries.append(record, ServiceRecordLength);
    }

    void putText(const CsvRow& row, qsizetype index, const ImportColumn& column,
                 QByteArrayView cell, char* record) {
        const StoredText text = storeText(cell, record + column.offset, column.width);
        if (!text.valid) {
            error(at(row, index) + QStringLiteral("not UTF-8 text"));
            return;
        }
        if (text.cut) {
            ++plan_.cutTexts;
            warning(at(row, index) + QStringLiteral("cut to %1 characters").arg(column.width));
        }
        if (text.replaced > 0) {
            plan_.replacedCharacters += text.replaced;
            warning(at(row, index) +
                    QStringLiteral("%1 character(s) stored as \"?\"").arg(text.replaced));
        }
    }

    // The price per gallon of a fill-up that gives its cost; with no gallons the cost is an
    // other expense.
    static void putFuelCost(char* record, float cost) {
        const float gallons = singleAt(record, GallonsOffset);
        if (gallons != 0)
            putSingle(record, PricePerGallonOffset,
                      static_cast<float>(double(cost) / double(gallons)));
        else
            putSingle(record, OtherOffset, cost);
    }

    // Fuelly: whether the row is of the car being imported, noting every car seen.
    bool isCarTaken(const CsvRow& row) {
        const Placed* car = nullptr;
        for (const Placed& placed : placed_)
            car = placed.column->role == ColumnRole::Car ? &placed : car;
        if (car == nullptr)
            return true;
        const QString name = QString::fromUtf8(row.fields[car->index]).trimmed();
        if (!plan_.cars.contains(name))
            plan_.cars.append(name);
        const QString& wanted = options_.car.isEmpty() ? plan_.cars.front() : options_.car;
        if (name.compare(wanted.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
        ++plan_.otherCarRows;
        return false;
    }

    void finishCars() {
        if (options_.car.isEmpty() && plan_.cars.size() > 1) {
            fileError(QStringLiteral("the file holds the fuel-ups of several cars (%1); "
                                     "choose the one to import")
                          .arg(plan_.cars.join(QStringLiteral(", "))));
        } else if (!options_.car.isEmpty() && plan_.found == 0 && !plan_.cars.isEmpty()) {
            fileError(QStringLiteral("the file holds no fuel-ups of the car %1; it holds %2")
                          .arg(options_.car, plan_.cars.join(QStringLiteral(", "))));
        }
    }

    ImportPlan& plan_;
    const QString& fileName_;
    const ImportOptions& options_;
    const FormatColumns* format_ = nullptr;
    QStringList headerNames_;
    std::vector<bool> known_;
    std::vector<Placed> placed_;
    std::unordered_set<EntryKey, EntryKeyHash> existing_;
};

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

qint64 ImportPlan::toAdd() const {
    return newEntries.size() / ServiceRecordLength;
}

ImportPlan planImport(const QString& vehicleName, QIODevice& in, const QString& fileName,
                      const ImportOptions& options) {
    ImportPlan plan;
    plan.vehicleName = vehicleName;
    Planner planner(plan, fileName, options);
    if (FileStatus read = planner.readLog(); !read.ok()) {
        planner.fileError(read.error);
        return plan;
    }
    const CsvError csvError =
        readCsv(in, [&planner](const CsvRow& row) { return planner.take(row); });
    if (!csvError.reason.isEmpty())
        planner.lineError(csvError.line, csvError.reason);
    planner.finish();
    return plan;
}

ImportPlan planImportFile(const QString& vehicleName, const QString& path,
                          const ImportOptions& options) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ImportPlan plan;
        plan.vehicleName = vehicleName;
        plan.errors.append(QStringLiteral("%1: %2").arg(path, file.errorString()));
        plan.errorCount = 1;
        return plan;
    }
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
