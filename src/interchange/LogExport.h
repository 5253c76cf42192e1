#pragma once

#include "records/RecordFiles.h"
#include "summary/ExpenseSummary.h"

#include <QIODevice>
#include <QJsonObject>
#include <QString>

namespace vantrel {

// Writing a vehicle's service log out for spreadsheets, scripts and other programs. Vehicles are
// named as the record files name them: files are looked up in the working folder (the current
// directory) without regard to case. Nothing here takes the folder lock; reading never needs it.

enum class ExportFormat { Csv, Json };

// The outcome of an export: its FileStatus is the export's own.
struct ExportStatus : FileStatus {
    // Set when the companion database could not be read: why, and that the entries were
    // exported without their extras. Empty whenever there is nothing to tell.
    QString extrasWarning;
};

// Writes the service log of `vehicleName` to `out` (open for writing): CSV, RFC 4180 in UTF-8,
// a header row of logColumnNames() then extrasColumnNames(), and one row per entry in file order,
// lines ending in CRLF, a field quoted only when it holds a comma, a double quote, a line break
// or blanks at either end; or JSON, an object with "vehicle" (the name and the 35 fields of the
// vehicle record), "entries" (one object per entry, keyed by logColumnNames() and the extras'
// keys, see writeEntryJson, numbers as JSON numbers, null for a missing IsoDate or a non-finite
// number) and "summary" (summaryJson), then, when the vehicle has reminders, "reminders" (one
// object each, see reminderJson). Each entry's extras are read from the companion database
// as they sit on the log now (see readPlacedExtras); an entry without any, or a folder without a
// database, has the fill "full", an empty note and no tags or attachments. A vehicle without a
// service file has no entries and the summary of an empty log, and none is created. The error
// names the file and the reason: "Cannot read MYCAR.DAT: Permission denied", "Cannot write
// log.csv: No space left on device".
ExportStatus exportServiceLog(const QString& vehicleName, ExportFormat format, QIODevice& out);

// The expense summary as a JSON object: "figures" (every field of ExpenseSummary under its name,
// null where missing) and "texts" (each value label's text as the summary window shows it, keyed
// by the label's name, null where the label keeps its caption).
QJsonObject summaryJson(const ExpenseSummary& summary);

} // namespace vantrel
