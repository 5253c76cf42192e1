#pragma once

#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

namespace vantrel {

struct FormatColumns;
struct ImportColumn;

// Which column of a CSV file of any other layout each field of an entry is read from, as the
// command line's `--map Field=Header,Field=Header,...` names them. Each field is a column of
// Vantrel's own export (Date, Dealer, Gallons, ..., Fill, Note, Tags), read as that column is read,
// but for the date, which is converted as the trackers' dates are.
struct ColumnMap {
    struct Pair {
        const ImportColumn* field;
        QString header; // trimmed; matched without regard to case
    };
    std::vector<Pair> pairs;
};

// The map a `--map` text gives: pairs separated by commas, each a field, "=" and a header cell,
// blanks around each trimmed. Every field once, Date and Odometer among them: an entry without
// its date has no place in the log, whose order is by date, and one without its odometer
// reading gives the economy a distance from 0. The reason, worded to follow "--map ", when the
// text gives no such map.
std::variant<ColumnMap, QString> parseColumnMap(const QString& text);

// The columns a map places, as a format of its own.
const FormatColumns& mappedFormat();

// The fields a map may name, in the order of the export's columns.
QStringList mappableFields();

} // namespace vantrel
