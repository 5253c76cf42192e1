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

// Hands the bytes of the service file at `path` to `consume` as sweepServiceLog does, but split
// in `parts` runs of whole entries read side by side, each on a thread of its own (one part is
// read on this thread): `consume(part, firstEntry, bytes, size)` is called on its part's thread,
// with the number (from 1) of the first entry of the part, the part's pieces in order. For a
// check of a long log whose runs can be checked apart and put together after. A log too short
// for `parts` parts of a few mebibytes each is read in fewer, a short one in one on this thread.
FileStatus sweepServiceLogInParts(
    const QString& path, int parts,
    const std::function<void(int part, qint64 firstEntry, const char* bytes, qint64 size)>&
        consume);

} // namespace vantrel
