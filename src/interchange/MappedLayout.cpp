#include "interchange/MappedLayout.h"

#include "interchange/ImportFormats.h"

#include <algorithm>

namespace vantrel {

namespace {

// Where the header has the cell `name` from `from` on, without regard to case, or -1.
qsizetype cellAt(const QStringList& names, const QString& name, qsizetype from) {
    for (qsizetype i = from; i < names.size(); ++i) {
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

std::optional<ImportLayout> mappedLayoutOf(const CsvRow& header, const ColumnMap& map,
                                           QString& reason) {
    ImportLayout layout;
    layout.format = &mappedFormat();
    for (const QByteArrayView field : header.fields)
        layout.names.append(QString::fromUtf8(field).trimmed());
    std::vector<bool> mapped(layout.names.size(), false);
    for (const ColumnMap::Pair& pair : map.pairs) {
        const qsizetype found = cellAt(layout.names, pair.header, 0);
        if (found < 0) {
            reason = QStringLiteral("the header has no column \"%1\" (mapped to %2); its columns "
                                    "are: %3")
                         .arg(pair.header, QLatin1String(pair.field->name),
                              layout.names.join(QStringLiteral(", ")));
            return std::nullopt;
        }
        if (cellAt(layout.names, pair.header, found + 1) >= 0) {
            reason = QStringLiteral("the header has the column \"%1\" more than once; the map "
                                    "cannot tell which to read")
                         .arg(pair.header);
            return std::nullopt;
        }
        layout.placed.push_back({found, pair.field});
        mapped[std::size_t(found)] = true;
    }
    // The cells of a row are read in the header's order, and their errors told so.
    std::sort(layout.placed.begin(), layout.placed.end(),
              [](const auto& a, const auto& b) { return a.index < b.index; });
    for (qsizetype i = 0; i < layout.names.size(); ++i) {
        if (!mapped[std::size_t(i)] && !layout.names[i].isEmpty())
            layout.ignored.append(layout.names[i]);
    }
    return layout;
}

} // namespace vantrel
