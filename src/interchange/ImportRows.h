#pragma once

#include "interchange/CsvReader.h"
#include "interchange/ImportFormats.h"
#include "interchange/ImportReading.h"
#include "interchange/LogImport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace vantrel {

// The rows of an import turned into entries, a row at a time as the CSV reader gives them.

// What makes an entry the same as another for the duplicate rule: date, odometer and gallons.
struct EntryKey {
    std::array<char, 8> date;
    float odometer;
    float gallons;
};

// The key of an entry's 102 bytes.
EntryKey keyOf(const char* record);

// The order of keys by date, odometer and gallons: keys of finite numbers are equal by it when
// they are equal by the duplicate rule.
bool keyBefore(const EntryKey& a, const EntryKey& b);

// A header row read as a format: each of the format's columns and where the header has it.
struct ImportLayout {
    struct Placed {
        qsizetype index;
        const ImportColumn* column;
    };
    const FormatColumns* format = nullptr;
    QStringList names; // the header's names, trimmed
    std::vector<Placed> placed;
    std::optional<qsizetype> carColumn;
    QStringList ignored; // the header's columns that the format does not know
};

// The layout of the header row, or nothing when it is of no format that can be imported.
std::optional<ImportLayout> layoutOf(const CsvRow& header);

// Each format and its header, for the message about a header of none of them.
QString knownFormats();

// Fuelly: the rows of each car, in the order the cars first appear.
using CarRows = std::vector<std::pair<QString, qint64>>;

// Counts `rows` more rows of the car `name`, which comes after the others when it is new.
void addCarRows(CarRows& cars, const QString& name, qint64 rows);

// What the rows gave.
struct RowsResult : ImportTally {
    CarRows carRows;
};

// What every row is read with.
struct RowContext {
    const QString& fileName;
    const ImportLayout& layout;
    // The Fuelly car to take; every car's rows when empty.
    const QString& car;
    // How another tracker's dates, numbers and units are read; Vantrel's own CSV is read without.
    const FileReading* reading = nullptr;
};

// A function that turns each row it is given into an entry appended to `entries`, with its fill
// mark, note and tags appended to `extras` when it has any (numbered by its place in `entries`,
// from 1), or into errors, and counts it and its warnings in `result`.
std::function<void(const CsvRow&)> rowConverter(const RowContext& context, RowsResult& result,
                                                EntryList& entries,
                                                std::vector<EntryExtras>& extras);

// planImport for a text in memory, handed to the CSV reader `blockBytes` bytes at a time.
ImportPlan planImportText(const QString& vehicleName, QByteArrayView text, const QString& fileName,
                          const ImportOptions& options, qsizetype blockBytes);

} // namespace vantrel
