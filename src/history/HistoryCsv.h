#pragma once

#include "records/RecordFiles.h"

#include <QIODevice>

namespace vantrel {

class HistoryLog;

// Writes the entries the history shows, in the order shown, to `out` as CSV (RFC 4180, UTF-8,
// lines ending in CRLF): a row of the headings, then a row per entry with the texts of its
// cells, the note whole. A field is quoted only when it holds a comma, a double quote, a line
// break or blanks at either end.
FileStatus writeHistoryCsv(HistoryLog& log, QIODevice& out);

} // namespace vantrel
