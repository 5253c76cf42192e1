#pragma once

#include "records/RecordFiles.h"

#include <QString>
#include <QtGlobal>

#include <functional>

namespace vantrel {

// Hands the bytes of the service file at `path` to `consume` front to back, in pieces that each
// hold whole entries but the last, which ends where the file's counted entries end (possibly in
// part of one), after telling `expect` (when given) how many entries the file counts. The file is
// read with pread() into a buffer of about a mebibyte that the thread keeps for the next sweep;
// nothing is written or created. What is handed over is the log as it was when it was opened:
// entries added while it is read are left for the next sweep, and a log shortened while it is
// read fails the sweep, as does a path that is missing, unreadable or no regular file, each
// reported by name.
FileStatus sweepServiceLog(const QString& path,
                           const std::function<void(const char* bytes, qint64 size)>& consume,
                           const std::function<void(qint64 entries)>& expect = {});

} // namespace vantrel
