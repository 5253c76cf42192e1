#pragma once

#include "records/RecordFiles.h"

#include <QIODevice>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace vantrel {

// Writing a vehicle's service log as the files other trackers import: LubeLogger's fuel and
// service records, and Fuelly's fuel-ups. Like exportServiceLog, it reads the log and the
// companion database of the working folder without the lock, and changes nothing.

enum class PeerFormat { LubeLogger, Fuelly };

// The files of an export to another tracker.
enum class PeerFile { LubeLoggerFuel, LubeLoggerService, Fuelly };

// The format named on the command line ("lubelogger", "fuelly", without regard to case).
std::optional<PeerFormat> peerFormatNamed(const QString& name);

// The names of the files an export writes for the vehicle `vehicleName`: "<name>-fuel.csv" and
// "<name>-service.csv" for LubeLogger, which go into a folder; none for Fuelly, whose one file
// is named by the person.
QString lubeLoggerFileName(const QString& vehicleName, PeerFile file);

// The outcome of writing one file: its FileStatus is the export's own.
struct PeerExportStatus : FileStatus {
    // Set when the companion database could not be read, as ExportStatus::extrasWarning.
    QString extrasWarning;
    qint64 records = 0; // the rows written
    // The entries (from 1) left out because their stored date is no date the calendar has, or
    // a number the file needs is not finite: neither tracker can take such a row.
    std::vector<qint64> leftOut;
    // The dated entries without fuel, which a Fuelly file has no place for.
    qint64 withoutFuel = 0;
};

// Writes `file` of the log of `vehicleName` to `out` (open for writing): CSV by RFC 4180 in
// UTF-8, lines ending in CRLF, numbers with a full stop, dates as YYYY-MM-DD. An entry with fuel
// is a fuel row (LubeLogger's fuel, Fuelly); an entry with any other cost, or with neither fuel
// nor cost, is a service row, so an entry with both is a row of each file. See
// docs/import-export.md for every column.
PeerExportStatus exportPeerFile(const QString& vehicleName, PeerFile file, QIODevice& out);

// What a file holds, by its count of rows: "12 fuel records", "1 service record", "3 fuel-ups".
QString peerRowsText(PeerFile file, qint64 rows);

// What the person should know of a file written: the entries left out, the entries without fuel
// that a Fuelly file has no place for, a database that could not be read; a sentence each.
QStringList peerNotices(const PeerExportStatus& status);

// The sentence that names the entries `status` left out, or the empty text when there are none.
QString leftOutText(const PeerExportStatus& status);

} // namespace vantrel
