#pragma once

#include "records/ServiceRecord.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstddef>

namespace vantrel {

// The columns of an exported service log: the 17 fields of the entry in record order under the
// names of docs/file-format.md, with IsoDate, the entry's date as YYYY-MM-DD, after Date.
inline constexpr std::size_t LogColumnCount = 18;

const std::array<const char*, LogColumnCount>& logColumnNames();

// The texts of one entry under those columns, in UTF-8: texts without their padding blanks,
// Quarts as a whole number, every single as the shortest decimal text that reads back to the same
// single ("1.29", "12905", "1e+07"; "NaN", "Infinity" and "-Infinity" for a damaged entry), and
// IsoDate empty where the stored date is no MM/DD/YY date (see serviceDateOf).
std::array<QByteArray, LogColumnCount> logRowTexts(const ServiceRecord& entry);

// The shortest decimal text of a single that reads back to the same single, with a full stop
// whatever the locale.
QByteArray shortestText(float value);

} // namespace vantrel
