#pragma once

#include "records/ServiceRecord.h"

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <cstddef>

namespace vantrel {

// The columns of an exported service log: the 17 fields of the entry in record order under the
// names of docs/file-format.md, with IsoDate, the entry's date as YYYY-MM-DD, after Date.
inline constexpr std::size_t LogColumnCount = 18;

enum class ColumnKind { Text, IsoDate, Single, Integer };

// A column and where its field sits in the 102 bytes of an entry (IsoDate reads the Date field).
struct LogColumn {
    const char* name;
    ColumnKind kind;
    int offset;
    int width;
};

const std::array<LogColumn, LogColumnCount>& logColumns();
const std::array<const char*, LogColumnCount>& logColumnNames();

// The most bytes the text of a column takes: 25 characters of three UTF-8 bytes at most.
inline constexpr int MaxColumnText = 80;

// Writes at `out` the text of `column` of the entry `record` (102 bytes), in UTF-8, and returns
// where it ends: a text without its padding blanks, Quarts as a whole number, a single as
// shortestText, IsoDate empty where the stored date is no MM/DD/YY date (see serviceDateOf).
char* writeColumnText(char* out, const LogColumn& column, const char* record);

// The same, appended to `out`.
void appendColumnText(QByteArray& out, const LogColumn& column, const char* record);

// The texts of one entry under the 18 columns, as appendColumnText gives them.
std::array<QByteArray, LogColumnCount> logRowTexts(const ServiceRecord& entry);

// The shortest decimal text of a single that reads back to the same single, with a full stop
// whatever the locale ("1.29", "12905", "1e+07", "-0"); "NaN", "Infinity" and "-Infinity" for a
// value that is no finite number.
QByteArray shortestText(float value);

// The double that the shortest text of a finite single reads as: the value of the JSON number
// that stands for the single.
double shortestValue(float value);

} // namespace vantrel
