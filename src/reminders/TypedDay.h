#pragma once

#include <QDate>
#include <QString>

namespace vantrel {

// A day as a person types it: month, day and year separated by '/', '-' or '.', the month and day
// of one or two digits, the year of two digits (by the stored-date rule) or of four; blanks around
// it are left out. Null when it is no day.
QDate typedDay(const QString& typed);

} // namespace vantrel
