#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace vantrel {

// Completes the reminders of `vehicle` that the entries just appended to its log complete (see
// LogCompletion), in the companion database of the working folder, all in one transaction. The
// caller holds the folder lock, and calls it once the log's own write succeeded. `entries` are
// the new entries' 102-byte records in log order, any number to a block.
//
// A folder without a database, one that cannot be read, and a vehicle without a reminder an entry
// can complete are left alone: the database is only read, never made, brought up to date or
// written. Gives the warning when completions could not be stored (the database cannot be
// changed, or the write failed): why, and that the reminders were not completed; empty otherwise.
QString completeRemindersByEntries(const QString& vehicle, const std::vector<QByteArray>& entries);

} // namespace vantrel
