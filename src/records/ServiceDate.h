#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QString>

#include <optional>

namespace vantrel {

// The calendar date of an entry's stored date text, read as MM/DD/YY (blanks around it
// ignored). Two-digit years 70 to 99 are 1970 to 1999 and 00 to 69 are 2000 to 2069. Nothing
// when the text is no such date: another shape, or a day the calendar lacks (02/30/95).
std::optional<QDate> serviceDateOf(const QString& storedDate);

// The same for the 8 bytes of the Date field of a stored entry, read without making a text of
// them: serviceDateOfField(field) equals serviceDateOf of the field's text.
std::optional<QDate> serviceDateOfField(QByteArrayView dateField);

} // namespace vantrel
