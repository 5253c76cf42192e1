#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <vector>

namespace vantrel {

// One row of a CSV file: its fields, unquoted, and the physical lines (from 1) it spans.
struct CsvRow {
    std::vector<QByteArrayView> fields;
    qint64 firstLine = 0;
    qint64 lastLine = 0;
    // The line the field `index` begins on.
    qint64 lineOf(std::size_t index) const;
};

// The whole of `in`, or the reason it could not be read.
QString readAllOf(QIODevice& in, QByteArray& data);

// What stopped the parsing: a stray double quote or a quoted field that never ends, on `line`.
// No reason when every row was parsed.
struct CsvError {
    qint64 line = 0;
    QString reason;
};

struct CsvRun {
    CsvError error;
    // Where the parsing stopped when `take` asked it to: the offset of the line after the row,
    // and that line's number.
    qsizetype end = 0;
    qint64 nextLine = 0;
};

// Parses `data`, whose first byte begins physical line `firstLine`, as CSV by RFC 4180 through
// libcsv: fields separated by commas, quoted with double quotes (a quote inside doubled), rows
// ending in CRLF, LF or CR; blanks around an unquoted field are dropped, blank lines skipped.
// `take` is called with each row in order and returns false to stop.
CsvRun parseCsv(QByteArrayView data, qint64 firstLine,
                const std::function<bool(const CsvRow&)>& take);

// A run of whole rows of a CSV text, and the physical line it begins on.
struct CsvPart {
    QByteArrayView data;
    qint64 firstLine;
};

// The line breaks of a CSV text: its line feeds, and the most rows it can hold, one per line
// break (LF, CRLF or CR) and one more when it does not end in one.
struct CsvBreaks {
    qint64 lineFeeds = 0;
    qint64 mostRows = 0;
};
CsvBreaks breaksOf(QByteArrayView data);

// Cuts `data` into up to `parts` runs of about equal size, each cut made after a line break
// outside quotes (where the double quotes before it are even in number), so that each run can
// be parsed on its own.
std::vector<QByteArrayView> splitCsv(QByteArrayView data, int parts);

} // namespace vantrel
