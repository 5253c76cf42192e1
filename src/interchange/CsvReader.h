#pragma once

#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <vector>

namespace vantrel {

// The longest field and the longest row (its fields, commas and quotes, over however many lines)
// a CSV file may hold, in bytes: far beyond any row of the formats read, and a bound on what a
// damaged or endless file can make the reader hold.
inline constexpr qsizetype CsvFieldLimit = 4096;
inline constexpr qsizetype CsvRowLimit = 16384;

// Bytes read from a file at a time.
inline constexpr qsizetype CsvReadBlock = 64 * 1024;

// One row of a CSV file: its fields, unquoted, and the physical lines (from 1) it spans.
struct CsvRow {
    std::vector<QByteArrayView> fields;
    qint64 firstLine = 0;
    qint64 lastLine = 0;
    // The line the field `index` begins on.
    qint64 lineOf(std::size_t index) const;
};

// The line breaks in `text`: each CRLF, LF and CR.
qint64 lineBreaksIn(QByteArrayView text);

// What stopped the reading: broken CSV, a field or row beyond its limit, on `line`; or, with line
// 0, a file that could not be read. No reason when every row was read.
struct CsvError {
    qint64 line = 0;
    QString reason;
};

// Reads `in` to its end as CSV by RFC 4180 through libcsv, `blockBytes` at a time, holding no
// more than a block and a row: fields separated by commas, quoted with double quotes (a quote
// inside doubled), rows ending in CRLF, LF or CR in any mix, lines counted alike; blanks around an
// unquoted field are dropped, blank lines skipped. `take` is called with each row in order and
// returns false to stop.
CsvError readCsv(QIODevice& in, const std::function<bool(const CsvRow&)>& take,
                 qsizetype blockBytes = CsvReadBlock);

// readCsv for a file whose fields are separated by `delimiter` (such as ';') instead of commas.
CsvError readDelimitedCsv(QIODevice& in, char delimiter,
                          const std::function<bool(const CsvRow&)>& take,
                          qsizetype blockBytes = CsvReadBlock);

// The same for a text in memory.
CsvError parseCsv(QByteArrayView data, const std::function<bool(const CsvRow&)>& take,
                  qsizetype blockBytes = CsvReadBlock);

} // namespace vantrel
