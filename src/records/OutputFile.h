#pragma once

#include "records/RecordFiles.h"

#include <QIODevice>
#include <QString>

#include <functional>

namespace vantrel {

// Writes a file outside the records, such as an export, through `write`, whole or not at all:
// into a scratch file beside it that replaces it only once complete, so a failure leaves what was
// there before. A symbolic link is written through, as the record files are: the file it leads to
// is replaced, with the scratch file beside that file, and the link stays a link. A device or a
// pipe named as the target (/dev/stdout, a FIFO) is written in place, since a rename would replace
// the device itself. Nothing is written where outputRefusal refuses. An error names the file as
// given and the system's reason: "Cannot write log.csv: No space left on device", or the error
// that `write` returned.
FileStatus writeOutputFile(const QString& path, const std::function<FileStatus(QIODevice&)>& write);

// Why an output file may not be written at `path`, or nothing when it may: the name, or that of a
// file a link on the way leads to, is the lock file's, or a vehicle file's, a service log's or a
// scratch file's in a records folder (see isRecordsFolder): "Cannot write /r/CAR.DAT: the name of
// a service log in the records folder /r".
FileStatus outputRefusal(const QString& path);

} // namespace vantrel
