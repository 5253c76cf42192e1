#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>

#include <functional>
#include <vector>

namespace vantrel {

// One row of a CSV file: its fields, unquoted, and the physical line (from 1) each begins on.
struct CsvRow {
    std::vector<QByteArrayView> fields;
    std::vector<qint64> lines;
    qint64 line() const { return lines.empty() ? 0 : lines.front(); }
};

// Reads `in` as CSV by RFC 4180 through libcsv: fields separated by commas, quoted with double
// quotes (a quote inside doubled), rows ending in CRLF, LF or CR; blanks around an unquoted field
// are dropped, blank lines skipped. A UTF-8 byte-order mark at the start is skipped. `take` is
// called with each row in order, the header row first, and returns false to stop reading.
// What stopped the reading: a stray double quote or a quoted field that never ends, on `line`,
// or a device that cannot be read (line 0). No reason when the whole file was read.
struct CsvError {
    qint64 line = 0;
    QString reason;
};
CsvError readCsv(QIODevice& in, const std::function<bool(const CsvRow&)>& take);

} // namespace vantrel
