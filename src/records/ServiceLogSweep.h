#pragma once

#include "records/RecordFiles.h"

#include <QString>
#include <QtGlobal>

#include <functional>

namespace vantrel {

// Hands the bytes of the service file at `path` to `consume` front to back, in pieces that each
// hold whole entries but the last, which ends where the file's counted entries end (possibly in
// part of one), after telling `expect` (when given) how many entries the file counts. The file is
// read through a read-only mapping, or in blocks where it can't be mapped; nothing is written or
// created. A path that is missing, unreadable or no regular file is reported by name.
FileStatus sweepServiceLog(const QString& path,
                           const std::function<void(const char* bytes, qint64 size)>& consume,
                           const std::function<void(qint64 entries)>& expect = {});

} // namespace vantrel
