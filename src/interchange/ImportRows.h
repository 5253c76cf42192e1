#pragma once

#include "interchange/CsvReader.h"
#include "interchange/ImportFormats.h"
#include "interchange/LogImport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

namespace vantrel {

// The rows of an import turned into entries; the file is cut into parts that are turned on
// several threads, and their results joined in order.

// What makes an entry the same as another for the duplicate rule: date, odometer and gallons.
struct EntryKey {
    std::array<char, 8> date;
    float odometer;
    float gallons;
    bool operator==(const EntryKey&) const = default;
};

struct EntryKeyHash {
    std::size_t operator()(const EntryKey& key) const;
};

using EntryKeys = std::unordered_set<EntryKey, EntryKeyHash>;

// The key of an entry's 102 bytes.
EntryKey keyOf(const char* record);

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

// What the rows of a part gave.
struct RowsResult : ImportTally {
    // The entries written, 102 bytes each.
    qint64 added = 0;
    CarRows carRows;
    // The part ended at broken CSV, whose error is the last one.
    bool brokenCsv = false;
};

// What every part reads alike.
struct RowContext {
    const QString& fileName;
    const ImportLayout& layout;
    const EntryKeys& existing;
    // The Fuelly car to take; every car's rows when empty.
    const QString& car;
};

// Turns the rows of a part into entries, errors and warnings. The entries are written at `out`,
// which has room for breaksOf(part.data).mostRows of them.
RowsResult convertRows(const RowContext& context, const CsvPart& part, char* out);

// planImport for the whole text of the file, cut into `parts` parts read side by side.
ImportPlan planImportText(const QString& vehicleName, QByteArrayView text, const QString& fileName,
                          const ImportOptions& options, int parts);

} // namespace vantrel
