#pragma once

#include "records/RecordFiles.h"

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <functional>

namespace vantrel {

// Takes `count` whole stored entries that follow each other from `entries`, 102 bytes each.
using EntryBlock = std::function<void(const char* entries, qint64 count)>;

// Hands every entry of the service file of `vehicleName` to `take`, front to back, in large
// blocks, after telling `expect` (when given) how many entries the file counts. A last entry that
// the file holds only in part reads its missing bytes as zero. The file is found without regard to
// case and created empty when missing, as the summary does; no file is left open and the
// program-wide state is not touched.
FileStatus scanServiceLog(const QString& vehicleName, const EntryBlock& take,
                          const std::function<void(qint64 entries)>& expect = {});

// The same over the service file at `path`, which is only read: a missing file is an error.
FileStatus scanServiceFile(const QString& path, const EntryBlock& take,
                           const std::function<void(qint64 entries)>& expect = {});

// The same over the service file at `path` read in `parts` runs side by side, as
// sweepServiceLogInParts reads it: `take(part, firstEntry, entries, count)` is called on its
// part's thread, with the number (from 1) of the part's first entry.
FileStatus scanServiceFileInParts(
    const QString& path, int parts,
    const std::function<void(int part, qint64 firstEntry, const char* entries, qint64 count)>&
        take);

// The same over the bytes of a log held in memory.
void scanServiceLog(QByteArrayView log, const EntryBlock& take);

} // namespace vantrel
