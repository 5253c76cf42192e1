#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QString>

#include <optional>

namespace vantrel {

// The years a stored date can name, by the two-digit-year rule below.
inline constexpr int FirstStoredYear = 1970;
inline constexpr int LastStoredYear = 2069;

// The calendar date of an entry's stored date text, read as MM/DD/YY (blanks around it
// ignored). Two-digit years 70 to 99 are 1970 to 1999 and 00 to 69 are 2000 to 2069. Nothing
// when the text is no such date: another shape, or a day the calendar lacks (02/30/95).
std::optional<QDate> serviceDateOf(const QString& storedDate);

// The same rule on the date field's bytes as the service file holds them, for code that reads
// many entries without decoding their texts.
std::optional<QDate> serviceDateOf(QByteArrayView storedBytes);

} // namespace vantrel
