#pragma once

#include "extras/EntryExtras.h"
#include "interchange/EntryList.h"

#include <QString>

#include <vector>

namespace vantrel {

// The day of an entry's stored date MM/DD/YY as yyyymmdd (two-digit years 70 to 99 in the 1900s,
// the others in the 2000s), or -1 when it holds no such date.
int entryDayOf(const char* record);

// Puts the entries in the order of their dates, then odometer readings, keeping the file's order
// among equals and entries without a date first; their extras follow them. Whether any moved.
bool putInDateOrder(EntryList& entries, std::vector<EntryExtras>& extras);

// The newest day (entryDayOf) among the `entries` entries of the log `logName`, or -1.
int newestDayOfLog(const QString& logName, qint64 entries);

} // namespace vantrel
