/*
 * Builds the list of fields a `--map` option may name and parses the option's text into a
 * ColumnMap. mappedFormat derives that list once from the Vantrel layout in importFormats.
 * fieldNamed and mappableFields read the same list, so each Pair's field points into one static
 * vector shared for the program's run.
 */
#include "interchange/ColumnMap.h"

#include "interchange/ImportFormats.h"

#include <algorithm>

namespace vantrel {

namespace {

// The columns of Vantrel's own export that an entry reads, each as the export's import reads
// it, but for the date: a file of another layout writes it in its own form, which is converted.
std::vector<ImportColumn> makeMappedColumns() {
    std::vector<ImportColumn> columns;
    for (const FormatColumns& format : importFormats()) {
        if (format.format != ImportFormat::Vantrel)
            continue;
        for (ImportColumn column : format.columns) {
            if (column.role == ColumnRole::Dropped)
                continue;
            if (column.role == ColumnRole::StoredDate)
                column.role = ColumnRole::Date;
            // Every mapped column is optional, so a file needs only the columns it maps.
            // parseColumnMap itself requires Date and Odometer.
            column.optional = true;
            columns.push_back(column);
        }
    }
    return columns;
}

const ImportColumn* fieldNamed(const QString& name) {
    const std::span<const ImportColumn> columns = mappedFormat().columns;
    const auto found = std::find_if(columns.begin(), columns.end(), [&name](const auto& column) {
        // Matching ignores case, so "odometer" names the Odometer field.
        return name.compare(QLatin1String(column.name), Qt::CaseInsensitive) == 0;
    });
    // The pointer refers into the static vector built once in mappedFormat, so it stays valid
    // after the call.
    return found == columns.end() ? nullptr : &*found;
}

} // namespace

const FormatColumns& mappedFormat() {
    // Both statics are built on the first call; the format's columns refer to the vector above.
    static const std::vector<ImportColumn> columns = makeMappedColumns();
    static const FormatColumns format{ImportFormat::Mapped, columns};
    return format;
}

QStringList mappableFields() {
    QStringList names;
    for (const ImportColumn& column : mappedFormat().columns)
        names.append(QLatin1String(column.name));
    return names;
}

std::variant<ColumnMap, QString> parseColumnMap(const QString& text) {
    ColumnMap map;
    // An empty text or a trailing comma yields an empty item, which is refused as not a
    // FIELD=HEADER pair.
    for (const QString& item : text.split(u',')) {
        const qsizetype equals = item.indexOf(u'=');
        // Without "=", equals is -1: left(-1) and mid(0) both return the whole item, so the equals
        // check is what refuses it.
        const QString field = item.left(equals).trimmed();
        const QString header = item.mid(equals + 1).trimmed();
        if (equals < 0 || field.isEmpty() || header.isEmpty())
            return QStringLiteral("takes FIELD=HEADER pairs separated by commas, not \"%1\"")
                .arg(item.trimmed());
        const ImportColumn* column = fieldNamed(field);
        if (!column)
            return QStringLiteral("names the field \"%1\", which is none of %2")
                .arg(field, mappableFields().join(QStringLiteral(", ")));
        // Duplicates are compared by column pointer, so "date" and "Date" count as the same field
        // twice.
        if (std::any_of(map.pairs.begin(), map.pairs.end(),
                        [column](const auto& pair) { return pair.field == column; }))
            return QStringLiteral("names the field %1 twice").arg(QLatin1String(column->name));
        map.pairs.push_back({column, header});
    }
    // Checked after all pairs are read, so the order of pairs in the text does not matter.
    for (const char* needed : {"Date", "Odometer"}) {
        const ImportColumn* column = fieldNamed(QLatin1String(needed));
        if (std::none_of(map.pairs.begin(), map.pairs.end(),
                         [column](const auto& pair) { return pair.field == column; }))
            return QStringLiteral("maps no column to %1: every entry needs its date, by which "
                                  "the log is kept in order, and its odometer reading, from "
                                  "which the economy counts the distance")
                .arg(QLatin1String(needed));
    }
    return map;
}

} // namespace vantrel
