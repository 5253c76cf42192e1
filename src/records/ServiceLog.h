#pragma once

#include "records/RecordFiles.h"
#include "records/ServiceRecord.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <sys/types.h>

namespace vantrel {

// The file work of the service log: its names, writing one entry and removing one.

// "<name>.DAT", the service file of the vehicle `vehicleName`.
QString serviceFileName(const QString& vehicleName);

// Sets `onDisk` to the name on disk of the vehicle's service file, found in any mixture of case;
// a missing service file is created empty first. No file is left open.
FileStatus findServiceFile(const QString& vehicleName, QString& onDisk);

// "<name>.TMP", the scratch file that takes the copy while an entry is removed.
QString scratchFileName(const QString& vehicleName);

// Where a service file is rewritten whole: the scratch file that takes the new contents and the
// file it is then renamed over. For a service file `source` (as on disk) that is no symbolic link,
// the scratch file `scratchName` of the working folder and `source` itself; for a link, a hidden
// scratch file beside the file the link leads to, "." and that file's name and ".TMP", and that
// file, so that the link stays a link. A stale scratch file is deleted.
struct ScratchPlaces {
    QByteArray scratch;
    QByteArray target;
    FileStatus error;
};
ScratchPlaces scratchPlaces(const QString& source, const QString& scratchName);

// Ends a rewrite whose new contents went to the scratch file of `places`, open under `out`, with
// `status` saying how that went: gives the scratch file the permission bits `mode` when there are
// any, flushes it to disk, closes it, renames it over the target in one step and flushes the
// folder. Where `status` is a failure already, or a step fails, the scratch file is removed and
// the target is as it was.
FileStatus finishRewrite(int out, const ScratchPlaces& places, std::optional<mode_t> mode,
                         FileStatus status);

// Writes `entry` as entry `entryNumber` (from 1) of the service file open under `fileNum` and
// flushes it to disk. A failed write leaves the file as it was.
FileStatus writeServiceEntry(int fileNum, qint64 entryNumber, const ServiceRecord& entry);

// Removes entry `entryNumber` of the first `entryCount` entries of the service file
// `serviceName`: every other entry is copied in order into the scratch file `scratchName` (a
// stale one is deleted first), which is flushed to disk and then renamed over the service file
// in one step. A service file that is a symbolic link stays one: the file it leads to is
// replaced, and the scratch file is made beside that file, hidden: "." and its name and ".TMP". On
// failure the service file is untouched and the scratch file is gone.
FileStatus removeServiceEntry(const QString& serviceName, const QString& scratchName,
                              qint64 entryCount, qint64 entryNumber);

} // namespace vantrel
